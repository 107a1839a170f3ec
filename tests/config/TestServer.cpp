/*
 * Lays out a temporary server directory with a Configuration folder, an optional fixture copied in
 * as System.conf, and the executable path overridden into it. It then reads and writes
 * configuration keys through ProfileFile. Every setup failure throws, so no test runs against a
 * half-built directory.
 */
#include "TestServer.h"

#include "storage/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return file.readAll();
}

} // namespace

TestServer::TestServer(const QString& fixture)
{
    if (!dir_.isValid() || !QDir(dir_.path()).mkdir(QStringLiteral("Configuration")))
        throw std::runtime_error("cannot lay out a temporary server directory");
    if (!fixture.isEmpty()) {
        QFile out(ConfPath());
        if (!out.open(QIODevice::WriteOnly) || out.write(Fixture(fixture)) < 0)
            throw std::runtime_error(("cannot write " + ConfPath()).toStdString());
    }
    // The override is set last, once the directory and the optional file exist.
    executable_.emplace(dir_.filePath(QStringLiteral("Brelvo_Control")));
}

QString TestServer::ConfPath() const
{
    return dir_.filePath(QStringLiteral("Configuration/System.conf"));
}

QByteArray TestServer::ConfBytes() const
{
    return ReadAll(ConfPath());
}

QByteArray TestServer::Fixture(const QString& name)
{
    return ReadAll(qEnvironmentVariable("FIXTURES_DIR") + '/' + name);
}

QString TestServer::Read(const ProfileKey& key) const
{
    // An absent key reads as Missing, which differs from an empty stored value.
    return ProfileFile(ConfPath())
        .ReadString(QString::fromLatin1(key.Section), QString::fromLatin1(key.Key), Missing);
}

QStringList TestServer::Read(std::span<const ProfileKey> keys) const
{
    QStringList values;
    // One read per key in span order, so the result lines up with a ServerConfigLayout list.
    for (const ProfileKey& key : keys)
        values << Read(key);
    return values;
}

void TestServer::Write(const ProfileKey& key, const QString& value) const
{
    // Writes go through ProfileFile, so its exceptions reach the test.
    ProfileFile(ConfPath())
        .WriteString(QString::fromLatin1(key.Section), QString::fromLatin1(key.Key), value);
}
