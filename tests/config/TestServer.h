#pragma once

#include "platform/ExecutablePath.h"
#include "storage/ProfileKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <span>

// A temporary server directory with the running executable placed in it, so
// that the windows read and write its Configuration/System.conf. The
// Configuration directory exists; the file exists only when a fixture is
// given.
class TestServer {
public:
    // Text a read gives for a key the file does not hold.
    static inline const QString Missing = QStringLiteral("<missing>");

    explicit TestServer(const QString& fixture = {});

    QString ConfPath() const;
    QByteArray ConfBytes() const;
    static QByteArray Fixture(const QString& name);

    QString Read(const ProfileKey& key) const;
    QStringList Read(std::span<const ProfileKey> keys) const;
    void Write(const ProfileKey& key, const QString& value) const;

private:
    QTemporaryDir dir_;
    std::optional<platform::ExecutablePath::Override> executable_;
};
