#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace platform {

// Replaces a file's contents atomically and durably: the new contents go to
// a temporary file in the same directory, every byte checked as written,
// flushed to disk, given the wanted mode (and owner), renamed over the file,
// and the directory is flushed. On any failure the file stays as it was, the
// temporary file is removed and platform::Exception carries the cause.
//
// Temporary files are named ".<name>.tmp-<pid>-XXXXXX". One that a killed
// process left behind is removed by the next successful replace of the same
// file, once its process no longer runs.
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

    // True when replaced, false when stillCurrent said no.
    static bool Replace(const Request& request);

    // Runs just before stillCurrent is asked, with the target's path; lets a
    // test change the file at the one moment that matters. Returns the
    // previous hook.
    using Hook = std::function<void(const QByteArray& target)>;
    static Hook SetBeforeCommitHook(Hook hook);

    static QByteArray DirectoryOf(const QByteArray& path);
};

} // namespace platform
