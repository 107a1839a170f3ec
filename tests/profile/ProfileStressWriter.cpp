// Helper processes for the engine's concurrency tests.
//
//   keys <file> <prefix> <count>      writes <prefix>0 .. <prefix><count-1> of
//                                     section [Keys] through the engine
//   rewrite <file> <seconds> [open]   plays a game server that rewrites the
//                                     file in place (truncate, then write):
//                                     reads it, counts its key "Rewrites" up
//                                     and writes it back, pausing now and then
//                                     between the truncate and the write as a
//                                     busy machine would. With "open" it keeps
//                                     the file open and writes through that
//                                     handle. Prints "rewrites <n> lost <m>":
//                                     m of its n changes were gone when it
//                                     next read the file.
//   spin <seconds>                    keeps one core busy
#include "profile/PrivateProfile.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray ReadAll(int fd)
{
    QByteArray text;
    char buffer[65536];
    ssize_t got = 0;
    ::lseek(fd, 0, SEEK_SET);
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, got);
    return text;
}

void Pause(int maxMs)
{
    std::this_thread::sleep_for(
        std::chrono::milliseconds(QRandomGenerator::global()->bounded(maxMs + 1)));
}

int Rewrite(const QByteArray& path, double seconds, bool keepOpen)
{
    QElapsedTimer timer;
    timer.start();
    int kept = keepOpen ? ::open(path.constData(), O_RDWR | O_CLOEXEC) : -1;
    const QRegularExpression counter(QStringLiteral("Rewrites=(\\d+)"));
    long rewrites = 0;
    long lost = 0;
    while (timer.elapsed() < seconds * 1000) {
        const int fd = keepOpen ? kept : ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return 1;
        QByteArray text = ReadAll(fd);
        const QRegularExpressionMatch match = counter.match(QString::fromLatin1(text));
        if (rewrites > 0 && (!match.hasMatch() || match.captured(1).toLong() != rewrites))
            ++lost;
        ++rewrites;
        const QByteArray line = "Rewrites=" + QByteArray::number(rewrites);
        if (match.hasMatch())
            text.replace(match.capturedStart(), match.capturedLength(), line);
        else
            text += "[Server]\n" + line + "\n";
        if (::ftruncate(fd, 0) != 0)
            return 1;
        // Where a busy machine takes the core away, the file stays empty.
        if (QRandomGenerator::global()->bounded(3) == 0)
            Pause(20);
        if (::pwrite(fd, text.constData(), size_t(text.size()), 0) != text.size())
            return 1;
        if (!keepOpen)
            ::close(fd);
        Pause(QRandomGenerator::global()->bounded(4) == 0 ? 150 : 30);
    }
    std::printf("rewrites %ld lost %ld\n", rewrites, lost);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (mode == "keys" && argc == 5) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        for (int i = 0; i < std::atoi(argv[4]); ++i)
            platform::PrivateProfile::WriteString(path, QStringLiteral("Keys"),
                QString::fromLocal8Bit(argv[3]) + QString::number(i), QString::number(i));
        return 0;
    }
    if (mode == "rewrite" && (argc == 4 || argc == 5))
        return Rewrite(argv[2], std::atof(argv[3]), argc == 5);
    if (mode == "spin" && argc == 3) {
        QElapsedTimer timer;
        timer.start();
        volatile unsigned long spins = 0;
        while (timer.elapsed() < std::atof(argv[2]) * 1000)
            spins = spins + 1;
        return 0;
    }
    std::fprintf(stderr, "usage: see the top of ProfileStressWriter.cpp\n");
    return 2;
}
