// Times the account operations on generated account files of growing size
// against what the machine can do at best, and against crudini and Python's
// configparser, and prints a table. The floors:
// - read: one read() (or one mmap) of the whole file plus a memmem for the
//   account's section header, whichever is faster;
// - write: one durable replacement of a file of the same size (temporary
//   file, full write, fsync, rename, fsync of the directory), the new bytes
//   already in memory.
// Both sides use the C library's allocator as it comes; memory the heap has
// freed is handed back before each peak is measured.
//
// usage: bench_profile [accounts ...]   (default 1000 10000 100000 1000000)
#include "profile/HugePageHint.h"
#include "storage/AccountFile.h"
#include "storage/ProfileFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QByteArray Generate(int accounts)
{
    QByteArray text = "; Player accounts, one section per account number.\n";
    text.reserve(qsizetype(accounts) * 120);
    for (int i = 1; i <= accounts; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "[ACCOUNT " + n + "]\nSNAME=player" + n + "\nSPASS=pw" + n + "\nSMAIL=player" + n
            + "@example.org\nSHASHKEY=0\nIACCESS=0\nISTATUS=0\n\n";
    }
    return text;
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

long ProcStatusKb(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = 0;
    while (status && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kb = std::atol(line + std::strlen(field) + 1);
    }
    if (status)
        std::fclose(status);
    return kb;
}

// Peak resident memory of fn above the resident memory before it, in KiB.
// Each operation is timed on a file at rest, as when the administrator
// clicks: a file changed within the last moments may be waited on until it
// settles, which is not what is measured here.
template <class F> long PeakAboveBaseKb(F&& fn)
{
    ::usleep(200 * 1000);
    ::malloc_trim(0);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear); // resets the peak to the current size
        std::fclose(clear);
    }
    const long base = ProcStatusKb("VmRSS:");
    fn();
    return ProcStatusKb("VmHWM:") - base;
}

template <class F> double Millis(F&& fn)
{
    QElapsedTimer timer;
    timer.start();
    fn();
    return double(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs a command; returns its wall time in ms and its peak memory in KiB.
std::pair<double, long> Run(const std::vector<QByteArray>& args)
{
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        qFatal("cannot run %s", argv[0]);
    int status = 0;
    struct rusage usage { };
    ::wait4(pid, &status, 0, &usage);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s failed", argv[0]);
    return { ms, usage.ru_maxrss };
}

// The read floor: the file read whole with one read() into a buffer of its
// size (with the same huge-page hint as the engine), or mapped, and the
// header found with memmem.
double ReadFloorMs(const QByteArray& file, const QByteArray& header, bool map)
{
    return Millis([&] {
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st { };
        if (fd < 0 || ::fstat(fd, &st) != 0)
            qFatal("cannot open %s", file.constData());
        const size_t size = size_t(st.st_size);
        const void* found = nullptr;
        if (map) {
            void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (bytes == MAP_FAILED)
                qFatal("cannot map %s", file.constData());
            found = ::memmem(bytes, size, header.constData(), size_t(header.size()));
            ::munmap(bytes, size);
        } else {
            char* bytes = static_cast<char*>(std::malloc(size));
            if (bytes)
                platform::AdviseHugePages(bytes, qsizetype(size));
            if (!bytes || ::read(fd, bytes, size) != ssize_t(size))
                qFatal("cannot read %s", file.constData());
            found = ::memmem(bytes, size, header.constData(), size_t(header.size()));
            std::free(bytes);
        }
        ::close(fd);
        if (!found)
            qFatal("header not found");
    });
}

// The write floor: one durable replacement of the file with bytes in memory.
double WriteFloorMs(const QByteArray& file, const QByteArray& dir, const QByteArray& bytes)
{
    return Millis([&] {
        const QByteArray temp = file + ".floor";
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        qsizetype done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                qFatal("write failed");
            done += n;
        }
        if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0
            || ::rename(temp.constData(), file.constData()) != 0)
            qFatal("durable replacement failed");
        const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0 || ::fsync(dfd) != 0)
            qFatal("directory fsync failed");
        ::close(dfd);
    });
}

const char* Keys[] = { "SNAME", "SPASS", "SMAIL", "SHASHKEY", "IACCESS", "ISTATUS" };

struct Row {
    int accounts = 0;
    double fileMb = 0;
    double readFloor = 0, mmapFloor = 0, writeFloor = 0;
    double find = 0, create = 0, remove = 0;
    long peakKb = 0;
    double crudiniFind = -1, crudiniCreate = -1, crudiniDelete = -1;
    double pyFind = -1, pyCreate = -1;
    long pyPeakKb = 0, crudiniPeakKb = 0;
};

// crudini takes minutes per call beyond some 10,000 accounts, configparser
// minutes per operation at 1,000,000: each runs only up to where it does not
// dominate the run.
Row Measure(const QString& dir, int accounts, bool crudini)
{
    Row row;
    row.accounts = accounts;
    const QString path = dir + "/Accounts.tt";
    const QByteArray base = Generate(accounts);
    row.fileMb = double(base.size()) / (1 << 20);
    const QString near = QString::number(accounts - 2);
    const QString fresh = QString::number(accounts + 1);
    const int reps = accounts >= 1000000 ? 3 : 5;
    const QByteArray file = QFile::encodeName(path);

    const QByteArray header = "\n[ACCOUNT " + near.toLatin1() + "]";
    std::vector<double> readFloor, mmapFloor, writeFloor, find, create, remove;
    for (int rep = 0; rep < reps; ++rep) {
        Put(path, base);
        readFloor.push_back(ReadFloorMs(file, header, false));
        mmapFloor.push_back(ReadFloorMs(file, header, true));
        writeFloor.push_back(WriteFloorMs(file, QFile::encodeName(dir), base));
        ProfileFile profile(path);
        QString sink;
        const auto text = [](QString t) { return [t] { return t; }; };
        long peak = 0;
        peak = std::max(peak, PeakAboveBaseKb([&] {
            find.push_back(Millis([&] {
                AccountFile::Find(
                    profile, text(near), [&](const QString& v) { sink = v; },
                    [&](const QString& v) { sink = v; }, [&](const QString& v) { sink = v; });
            }));
        }));
        if (sink != "player" + near + "@example.org")
            qFatal("Find read %s", qPrintable(sink));
        peak = std::max(peak, PeakAboveBaseKb([&] {
            create.push_back(Millis([&] {
                AccountFile::Create(profile, text(fresh), text("bench"), text("pw"),
                    text("b@example.org"), text("1"));
            }));
        }));
        peak = std::max(peak, PeakAboveBaseKb([&] {
            remove.push_back(Millis([&] { AccountFile::Delete(profile, text(near)); }));
        }));
        row.peakKb = std::max(row.peakKb, peak);
    }
    row.readFloor = Median(readFloor);
    row.mmapFloor = Median(mmapFloor);
    row.writeFloor = Median(writeFloor);
    row.find = Median(find);
    row.create = Median(create);
    row.remove = Median(remove);

    const QByteArray section = "ACCOUNT " + near.toLatin1();
    const QByteArray freshSection = "ACCOUNT " + fresh.toLatin1();
    if (crudini) {
        Put(path, base);
        double t = 0;
        for (int k = 0; k < 3; ++k) {
            const auto [ms, kb] = Run({ "crudini", "--get", file, section, Keys[k] });
            t += ms;
            row.crudiniPeakKb = std::max(row.crudiniPeakKb, kb);
        }
        row.crudiniFind = t;
        const char* values[] = { "bench", "pw", "b@example.org", "0", "1", "1" };
        t = 0;
        for (int k = 0; k < 6; ++k)
            t += Run({ "crudini", "--set", file, freshSection, Keys[k], values[k] }).first;
        row.crudiniCreate = t;
        t = 0;
        for (int k = 0; k < 6; ++k)
            t += Run({ "crudini", "--set", file, section, Keys[k], k == 3 ? "0" : " " }).first;
        row.crudiniDelete = t;
    }
    if (accounts <= 100000) {
        Put(path, base);
        const QByteArray script = BENCH_DIR "/configparser_bench.py";
        const auto [findMs, findKb] = Run({ "python3", script, "find", file, section });
        row.pyFind = findMs;
        const auto [createMs, createKb] = Run({ "python3", script, "create", file, freshSection });
        row.pyCreate = createMs;
        row.pyPeakKb = std::max(findKb, createKb);
    }
    QFile::remove(path);
    return row;
}

QByteArray Cell(double ms, double ours)
{
    if (ms < 0)
        return "skipped";
    return QByteArray::number(ms, 'f', 1) + " (" + QByteArray::number(ms / ours, 'f', 0) + "x)";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = { 1000, 10000, 100000, 1000000 };
    QTemporaryDir dir(QDir::currentPath() + "/bench-XXXXXX");
    if (!dir.isValid())
        qFatal("cannot make a scratch directory");

    std::printf(
        "Account file operations on an account near the end (median ms; ratios to the floors)\n");
    std::printf("Find = 3 reads; Create = 6 durable writes (new account); Delete = 6 keys, 5 of "
                "them changed\n");
    std::printf("read floor = one read() or mmap of the file + memmem for the header (the faster)\n"
                "write floor = one durable replacement of a file of the same size\n"
                "goals: Find <= 3x read floor; Create, Delete <= 1.25x six write floors; "
                "peak <= 1.5x file\n\n");
    std::printf("%9s %8s %7s %7s %7s %17s %17s %17s %14s\n", "accounts", "file MB", "read", "mmap",
        "write", "Find (/read fl.)", "Create (/6 wr.)", "Delete (/6 wr.)", "peak MB (/file)");
    std::vector<Row> rows;
    for (int accounts : sizes) {
        const Row row = Measure(dir.path(), accounts, accounts <= 10000);
        rows.push_back(row);
        const double readFloor = std::min(row.readFloor, row.mmapFloor);
        std::printf(
            "%9d %8.1f %7.2f %7.2f %7.2f %9.2f (%5.2f) %9.2f (%5.2f) %9.2f (%5.2f) %7.1f (%4.2f)\n",
            row.accounts, row.fileMb, row.readFloor, row.mmapFloor, row.writeFloor, row.find,
            row.find / readFloor, row.create, row.create / (6 * row.writeFloor), row.remove,
            row.remove / (6 * row.writeFloor), double(row.peakKb) / 1024,
            double(row.peakKb) / 1024 / row.fileMb);
        std::fflush(stdout);
    }
    std::printf("\nOther tools on the same files (ms, times slower than ours)\n");
    const auto mb = [](long kb) {
        return kb > 0 ? QByteArray::number(double(kb) / 1024, 'f', 0) : QByteArray("skipped");
    };
    std::printf("%9s %22s %22s %22s %22s %22s %14s %14s\n", "accounts", "crudini Find",
        "crudini Create", "crudini Delete", "configparser Find", "configparser Create",
        "crudini MB", "python MB");
    for (const Row& row : rows) {
        std::printf("%9d %22s %22s %22s %22s %22s %14s %14s\n", row.accounts,
            Cell(row.crudiniFind, row.find).constData(),
            Cell(row.crudiniCreate, row.create).constData(),
            Cell(row.crudiniDelete, row.remove).constData(), Cell(row.pyFind, row.find).constData(),
            Cell(row.pyCreate, row.create).constData(), mb(row.crudiniPeakKb).constData(),
            mb(row.pyPeakKb).constData());
    }
    std::printf(
        "\ncrudini: one process per value (--get x3, --set x6); skipped above 10000 accounts\n"
        "(one call takes minutes at 100000).\n"
        "configparser: one process per operation: parse, 3 gets, or 6 sets and one fsynced write\n"
        "(not atomic; drops comments); skipped above 100000 accounts.\n"
        "Memory of the other tools is the whole process's peak.\n");
    return 0;
}
