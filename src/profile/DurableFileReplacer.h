#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace platform {

// Replaces a file's contents atomically and durably: the new contents go to
// a temporary file in the same directory, every byte checked as written,
// flushed to disk, given the wanted mode (and owner), renamed over the file,
// and the directory is flushed. On any failure the file stays as it was, the
// temporary file is removed and platform::Exception carries the cause.
//
// The temporary file has no name while it is written (O_TMPFILE), so a
// process killed meanwhile leaves nothing behind. It is named
// ".<name>.tmp-<pid>-XXXXXX" only for the moment between linking it into the
// directory and the rename, and from the start where the file system cannot
// make unnamed files; one that a killed process left behind is removed by
// the next successful replace of the same file, once its process no longer
// runs.
class DurableFileReplacer {
public:
    struct Request {
        QByteArray target; // full path, symbolic links resolved
        std::vector<QByteArrayView> pieces; // the new contents, in order
        mode_t mode = 0600; // permission and special bits
        std::optional<std::pair<uid_t, gid_t>> owner; // set when running as root
        // Asked just before the rename; false means the file changed since
        // it was read, and nothing is replaced.
        std::function<bool()> stillCurrent;
        // Fails the replace at the rename with this cause.
        std::optional<QString> injectedFailure;
    };

    // True when replaced, false when stillCurrent said no. replaced, if
    // given, receives the new file's status, or nothing when another program
    // changed it right after the rename.
    static bool Replace(const Request& request, std::optional<struct stat>* replaced = nullptr);

    // Runs just before stillCurrent is asked, with the target's path; lets a
    // test change the file at the one moment that matters. Returns the
    // previous hook.
    using Hook = std::function<void(const QByteArray& target)>;
    static Hook SetBeforeCommitHook(Hook hook);

    static QByteArray DirectoryOf(const QByteArray& path);
};

} // namespace platform
