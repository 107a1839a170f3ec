// Writes one value of a profile file over and over until it is killed, so
// that a test can kill it at any point of a write.
#include "profile/PrivateProfile.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Each writer starts at another length.
    for (int i = int(::getpid());; ++i) {
        // Values of changing length, so that a torn file shows in its size.
        platform::PrivateProfile::WriteString(path, QStringLiteral("ACCOUNT 500"),
            QStringLiteral("SNAME"), QString(1 + i % 97, QLatin1Char('x')));
        if (i == int(::getpid())) {
            std::puts("written"); // the test kills only after a first whole write
            std::fflush(stdout);
        }
    }
}
