#include "DataFolderPrivacy.h"

#include "ui_base/log/LogWrapperManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTag[] = "DataFolderPrivacy";
constexpr mode_t kGroupAndOther = S_IRWXG | S_IRWXO;
// Deeper than the client ever nests its folders.
constexpr int kMaxDepth = 8;

DataFolderPrivacy::OwnerLookup& Lookup()
{
    static DataFolderPrivacy::OwnerLookup lookup;
    return lookup;
}

// The client's own entries: a name pattern each, and for its folders which of their entries are its own.
struct OwnEntry
{
    const char* pattern;
    bool folder;
    QStringList inside; // patterns of the folder's own entries ("*": all, at any depth)
};

const QList<OwnEntry>& OwnEntries()
{
    static const QList<OwnEntry> entries{
        {"config.json", false, {}},
        {"client.lock", false, {}},
        {"local_account_service.sqlite", false, {}},
        {"local_account_service.sqlite-*", false, {}},
        {"local_account_service.sqlite.bad-*", false, {}},
        {"logs", true, {QStringLiteral("client.log*"), QStringLiteral("feedback-*")}},
        {".keys", true, {QStringLiteral("*.key*")}},
        {"users", true, {QStringLiteral("*")}},
        {"run", true, {QStringLiteral("*")}},
    };
    return entries;
}

bool Matches(const QString& pattern, const QString& name)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch();
}

bool IsOwnName(const QStringList& patterns, const QString& name)
{
    return std::any_of(patterns.cbegin(), patterns.cend(), [&name](const QString& p) { return Matches(p, name); });
}

class Tightener
{
public:
    explicit Tightener(const QString& root)
        : m_root(root)
    {
    }

    int tightened = 0;
    QStringList leftAlone; // "path (why)", for the log
    QStringList foreign;   // entries with the client's names that another user owns

    bool IsOwn(const QString& path, const struct stat& st) const
    {
        const uid_t owner = Lookup() ? Lookup()(path, st.st_uid) : st.st_uid;
        return owner == ::geteuid();
    }

    // `fd` is open on `path`, whose status is `st`.
    void Tighten(int fd, const QString& path, const struct stat& st)
    {
        if (!(st.st_mode & kGroupAndOther))
            return;
        if (::fchmod(fd, st.st_mode & ~kGroupAndOther & 07777) == 0)
            ++tightened;
        else
            leftAlone << QStringLiteral("%1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }

    // Opens `name` in `dirFd` without following a link; -1 when it is missing, a link, or neither a file
    // nor a folder, or another user's.
    int OpenEntry(int dirFd, const QString& name, const QString& path, struct stat* st)
    {
        const QByteArray local = QFile::encodeName(name);
        struct stat before{};
        if (::fstatat(dirFd, local.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0)
            return -1;
        if (S_ISLNK(before.st_mode)) {
            leftAlone << QStringLiteral("%1 (a symbolic link)").arg(path);
            return -1;
        }
        if (!S_ISREG(before.st_mode) && !S_ISDIR(before.st_mode)) {
            leftAlone << QStringLiteral("%1 (neither a file nor a folder)").arg(path);
            return -1;
        }
        const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY
            | (S_ISDIR(before.st_mode) ? O_DIRECTORY : 0);
        const int fd = ::openat(dirFd, local.constData(), flags);
        if (fd < 0) {
            leftAlone << QStringLiteral("%1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            return -1;
        }
        // The entry opened is the one looked at: nothing was swapped in between.
        if (::fstat(fd, st) != 0 || st->st_dev != before.st_dev || st->st_ino != before.st_ino) {
            leftAlone << QStringLiteral("%1 (changed while it was checked)").arg(path);
            ::close(fd);
            return -1;
        }
        if (!IsOwn(path, *st)) {
            foreign << path;
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Tightens the entries of the folder open as `dirFd` whose names match `patterns`, and below them.
    void TightenInside(int dirFd, const QString& path, const QStringList& patterns, int depth)
    {
        if (depth > kMaxDepth)
            return;
        const int listFd = ::dup(dirFd);
        DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            if (listFd >= 0)
                ::close(listFd);
            return;
        }
        QStringList names;
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name != QLatin1String(".") && name != QLatin1String("..") && IsOwnName(patterns, name))
                names << name;
        }
        ::closedir(dir);
        for (const QString& name : qAsConst(names)) {
            const QString entryPath = path + QLatin1Char('/') + name;
            struct stat st{};
            const int fd = OpenEntry(dirFd, name, entryPath, &st);
            if (fd < 0)
                continue;
            Tighten(fd, entryPath, st);
            if (S_ISDIR(st.st_mode))
                TightenInside(fd, entryPath, {QStringLiteral("*")}, depth + 1);
            ::close(fd);
        }
    }

    // The client's own entries at the top of the folder; true when the folder holds nothing else.
    bool TightenOwn(int rootFd)
    {
        const int listFd = ::dup(rootFd);
        DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            if (listFd >= 0)
                ::close(listFd);
            return false;
        }
        QStringList names;
        bool onlyOwn = true;
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name != QLatin1String(".") && name != QLatin1String(".."))
                names << name;
        }
        ::closedir(dir);
        for (const QString& name : qAsConst(names)) {
            const auto own = std::find_if(OwnEntries().cbegin(), OwnEntries().cend(), [&name](const OwnEntry& e) {
                return Matches(QLatin1String(e.pattern), name);
            });
            if (own == OwnEntries().cend()) {
                onlyOwn = false;
                continue;
            }
            const QString path = m_root + QLatin1Char('/') + name;
            struct stat st{};
            const int fd = OpenEntry(rootFd, name, path, &st);
            if (fd < 0) {
                onlyOwn = false;
                continue;
            }
            if (S_ISDIR(st.st_mode) == own->folder) {
                Tighten(fd, path, st);
                if (own->folder)
                    TightenInside(fd, path, own->inside, 1);
            } else {
                leftAlone << QStringLiteral("%1 (%2)").arg(path, own->folder ? QStringLiteral("not a folder")
                                                                            : QStringLiteral("not a file"));
                onlyOwn = false;
            }
            ::close(fd);
        }
        return onlyOwn;
    }

private:
    QString m_root;
};

// The folder's ancestors, up to the root: another user who may write one of them (without the sticky bit)
// or owns one (root aside) can move the data folder away and put their own in its place. Empty when none can.
QString ReplaceableBy(const QString& root, const Tightener& tightener)
{
    QString path = QFileInfo(root).canonicalFilePath();
    if (path.isEmpty())
        path = root;
    while (path != QLatin1String("/") && !path.isEmpty()) {
        path = QFileInfo(path).path();
        struct stat st{};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("%1 (%2)").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX))
            return QStringLiteral("%1 (writable by other users)").arg(path);
        const uid_t owner = Lookup() ? Lookup()(path, st.st_uid) : st.st_uid;
        if (owner != 0 && !tightener.IsOwn(path, st))
            return QStringLiteral("%1 (another user's)").arg(path);
    }
    return {};
}

bool Refuse(QString* error, const QString& why)
{
    ZV_LOG(1, kTag, "{}", why);
    if (error)
        *error = why;
    return false;
}

} // namespace

void DataFolderPrivacy::SetOwnerLookup(OwnerLookup lookup)
{
    Lookup() = std::move(lookup);
}

int DataFolderPrivacy::Secure(const QString& folder, QString* error)
{
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray local = QFile::encodeName(root);
    // Made owner-only from the start when it is new.
    if (::mkdir(local.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        const bool made = errno == ENOENT && QDir().mkpath(QFileInfo(root).absolutePath())
            && (::mkdir(local.constData(), S_IRWXU) == 0 || errno == EEXIST);
        if (!made) {
            Refuse(error, QStringLiteral("The data folder %1 can not be created: %2.")
                              .arg(root, QString::fromLocal8Bit(std::strerror(errno))));
            return -1;
        }
    }
    const int fd = ::open(local.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        Refuse(error, why == ELOOP || why == ENOTDIR
                   ? QStringLiteral("The data folder %1 is a symbolic link or not a folder; it is not used.").arg(root)
                   : QStringLiteral("The data folder %1 can not be opened: %2.")
                         .arg(root, QString::fromLocal8Bit(std::strerror(why))));
        return -1;
    }
    Tightener tightener(root);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !tightener.IsOwn(root, st)) {
        ::close(fd);
        Refuse(error, QStringLiteral("The data folder %1 belongs to another user; it is not used.").arg(root));
        return -1;
    }
    // What another user can write into, or swap for a folder of theirs, holds nothing the client can trust.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        ::close(fd);
        Refuse(error, QStringLiteral("The data folder %1 can be written by other users; it is not used. Make it "
                                     "writable by its owner only (chmod go-w) or choose another folder.")
                          .arg(root));
        return -1;
    }
    const QString replaceable = ReplaceableBy(root, tightener);
    if (!replaceable.isEmpty()) {
        ::close(fd);
        Refuse(error, QStringLiteral("The data folder %1 can be replaced by another user through %2; it is not used.")
                          .arg(root, replaceable));
        return -1;
    }
    // A folder that holds other files too (a home folder, say) keeps its rights; the client's entries in
    // it are tightened all the same.
    if (tightener.TightenOwn(fd))
        tightener.Tighten(fd, root, st);
    else if (st.st_mode & kGroupAndOther)
        tightener.leftAlone << QStringLiteral("%1 itself (it holds more than the client's entries)").arg(root);
    ::close(fd);
    // Entries another user put under the client's names (a key, the store, the log) are never opened.
    if (!tightener.foreign.isEmpty()) {
        Refuse(error, QStringLiteral("The data folder %1 holds entries of another user under the client's names (%2); "
                                     "it is not used.")
                          .arg(root, tightener.foreign.join(QStringLiteral(", "))));
        return -1;
    }
    if (tightener.tightened > 0)
        ZV_LOG(4, kTag, "Data folder {} was open to other users; {} entries made owner-only.", root,
               tightener.tightened);
    if (!tightener.leftAlone.isEmpty())
        ZV_LOG(4, kTag, "Left as they are in the data folder: {}.", tightener.leftAlone.join(QStringLiteral(", ")));
    return tightener.tightened;
}
