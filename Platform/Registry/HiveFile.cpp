/*
 * Keeps a tree of registry keys in step with one file on disk. Reading and writing both begin in
 * refresh(), which compares the file's stat data with m_loaded and then keeps the tree, loads the
 * file, refuses it or marks it unreadable. update() applies a change to the tree in memory and
 * saves the result. When saving fails it forgets the loaded identity, so that the next refresh()
 * reads the file again and the unsaved change disappears. The flags and m_loaded describe the tree
 * in m_root and have to change together with it.
 */
#include "Platform/Registry/HiveFile.h"

#include "Platform/Files/OwnershipRule.h"
#include "Platform/Files/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {

namespace {

bool sameTime(const timespec& left, const timespec& right)
{
    return left.tv_sec == right.tv_sec && left.tv_nsec == right.tv_nsec;
}

// Appends until read() reports the end of the file; a read interrupted by a signal is tried again.
// On false, errno still holds the reason, which markUnreadable() prints.
bool readAll(int descriptor, std::string* text)
{
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        text->append(buffer, static_cast<std::size_t>(count));
    }
}

// Has a resolution of one second, so two calls can give the same text; setBrokenFileAside() adds a
// number when that happens.
std::string timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

// The change time is compared too, because it also moves when just the mode or owner changes, and
// such a file has to be judged again. Two default identities are equal: both stand for a missing
// file.
bool HiveFile::Identity::operator==(const Identity& other) const
{
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
           && sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

// Reads nothing yet: m_loaded starts empty, so the first refresh() looks at the file. m_root and
// m_text are built from m_rootName, which must therefore stay declared before them.
HiveFile::HiveFile(std::filesystem::path path, std::string rootName, FaultReport reportLoadFault)
    : m_path(std::move(path)), m_rootName(std::move(rootName)), m_reportLoadFault(std::move(reportLoadFault)),
      m_root(std::make_unique<RegistryKey>(m_rootName)), m_text(m_rootName)
{
}

// The reference is good until a later current() or update() reloads the file, since replaceRoot()
// destroys the old tree.
const RegistryKey& HiveFile::current()
{
    refresh();
    return *m_root;
}

LONG HiveFile::update(const Change& change)
{
    refresh();
    if (!m_refusal.empty())
        return ERROR_ACCESS_DENIED;
    // A hive that is not there yet is not made in a folder that others could fill.
    if (const std::string refusal = folderRefusal(); !refusal.empty()) {
        complain(refusal);
        m_reportLoadFault(refusal);
        return ERROR_ACCESS_DENIED;
    }
    if (m_unreadable)
        return ERROR_CANTREAD;
    bool modified = false;
    // The change edits the live tree. One that edits it without setting modified is not saved, and
    // is lost at the next reload.
    const LONG result = change(*m_root, &modified);
    if (!modified)
        return result;
    // This has to come before the save: the lines that did not parse are not in the tree, so the
    // old file is their one copy.
    if (m_broken && !setBrokenFileAside()) {
        forgetLoadedFile();
        return ERROR_CANTWRITE;
    }
    std::string error;
    struct stat status {};
    // For a file that was missing this is zero, so the new file's own time is already later.
    const timespec replaced = m_loaded ? m_loaded->modified : timespec{};
    const std::string& text = m_text.update(*m_root);
    if (!SafeSave::write(m_path, text, &error, SafeSaveWriter::Permissions::ownerOnly)) {
        complain(error.empty() ? "cannot save " + m_path.string() : error);
        forgetLoadedFile();
        return ERROR_CANTWRITE;
    }
    // Must come before the stat below. m_loaded has to record the final times, or the next
    // refresh() would take this process's own write for a foreign one and reload it.
    advanceModificationTime(replaced);
    if (::stat(m_path.c_str(), &status) != 0) {
        // The save itself succeeded, so the caller gets its result; just the identity is unknown,
        // which costs a reload.
        forgetLoadedFile();
        return result;
    }
    m_loaded = identityOf(status);
    m_broken = false;
    return result;
}

void HiveFile::refresh()
{
    struct stat status {};
    if (::stat(m_path.c_str(), &status) != 0) {
        // A missing file is a valid empty hive. Any other error says nothing about the content, so
        // the hive becomes unreadable instead of empty.
        if (errno != ENOENT) {
            markUnreadable();
        } else if (!m_loaded || m_loaded->exists) {
            replaceRoot(std::make_unique<RegistryKey>(m_rootName));
            m_loaded = Identity{};
            m_broken = false;
            m_unreadable = false;
            m_refusal.clear();
        }
        return;
    }
    if (m_loaded && *m_loaded == identityOf(status))
        return;
    const int descriptor = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    // fstat refills status from the open file, so the identity handed to load() belongs to the
    // bytes that are read, even if the path was replaced since the stat above.
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        markUnreadable();
    } else if (const std::string refusal = refusalOf(status); !refusal.empty()) {
        refuse(refusal);
    } else {
        load(descriptor, identityOf(status));
    }
    if (descriptor >= 0)
        ::close(descriptor);
}

// If reading fails, the tree loaded before stays in place: current() goes on returning it while
// update() answers ERROR_CANTREAD.
void HiveFile::load(int descriptor, const Identity& identity)
{
    std::string text;
    if (!readAll(descriptor, &text)) {
        markUnreadable();
        return;
    }
    HiveReader reader(text, m_rootName);
    // read() has to run before fault() is asked below, as it is the parse that records the fault.
    replaceRoot(reader.read());
    m_loaded = identity;
    m_unreadable = false;
    m_refusal.clear();
    m_broken = reader.fault().has_value();
    if (m_broken) {
        const std::string message = m_path.string() + ":" + std::to_string(reader.fault()->line) + ": "
                                    + reader.fault()->message
                                    + "; lines that do not parse are skipped, and kept in the file set aside at the "
                                      "next write";
        complain(message);
        m_reportLoadFault(message);
    }
}

void HiveFile::replaceRoot(std::unique_ptr<RegistryKey> root)
{
    m_root = std::move(root);
    // The kept text belongs to the old tree and must not be used for the new one.
    m_text.forget();
}

void HiveFile::forgetLoadedFile()
{
    // No identity differs from a default Identity, which means that the file is known to be
    // missing.
    m_loaded.reset();
}

// Writing over a file that could not be read would lose it, so writes fail until it can be read again.
void HiveFile::markUnreadable()
{
    // Uses errno, so it has to be called straight after the call that failed.
    complain("cannot read " + m_path.string() + ": " + std::strerror(errno));
    m_unreadable = true;
    forgetLoadedFile();
}

std::string HiveFile::refusalOf(const struct stat& status) const
{
    if (std::string refusal = folderRefusal(); !refusal.empty())
        return refusal;
    const std::string reason = OwnershipRule::refusalOf(status);
    return reason.empty() ? reason
                          : "refused " + m_path.string() + ": " + reason
                                + "; the registry store's files must be the user's own and writable by nobody else";
}

std::string HiveFile::folderRefusal() const
{
    const std::filesystem::path folder = m_path.parent_path();
    const std::string reason = OwnershipRule::refusalOfFolder(folder);
    return reason.empty() ? reason
                          : "refused the registry store folder " + folder.string() + ": " + reason
                                + "; it must be the user's own and writable by nobody else";
}

// What a refused file names is never seen: the hive reads as empty. It is judged again at each read, and its
// reason told once.
void HiveFile::refuse(const std::string& refusal)
{
    if (refusal != m_refusal) {
        complain(refusal);
        m_reportLoadFault(refusal);
    }
    m_refusal = refusal;
    replaceRoot(std::make_unique<RegistryKey>(m_rootName));
    forgetLoadedFile();
    m_broken = false;
    m_unreadable = false;
}

void HiveFile::complain(const std::string& message)
{
    std::cerr << "Kelvane registry: " << message << std::endl;
}

// The broken file keeps its inode under a new name that no other file has, so nothing overwrites it.
bool HiveFile::setBrokenFileAside()
{
    const std::string base = m_path.string() + ".broken-" + timeStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // link() fails with EEXIST when the name is taken instead of replacing that file. The
        // names tried are the base, then base-2 up to base-999; another error ends the search at
        // once.
        if (::link(m_path.c_str(), aside.c_str()) == 0) {
            complain("kept the broken file " + m_path.string() + " as " + aside);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    complain("cannot keep the broken file " + m_path.string() + " aside: " + std::strerror(errno));
    return false;
}

// Does nothing if the clock already gave a later time. Otherwise it sets the old time plus one
// nanosecond: after 100 s and 999,999,999 ns comes 101 s and 0 ns.
void HiveFile::advanceModificationTime(const timespec& replaced)
{
    struct stat status {};
    if (::stat(m_path.c_str(), &status) != 0)
        return;
    const timespec& now = status.st_mtim;
    if (now.tv_sec > replaced.tv_sec || (now.tv_sec == replaced.tv_sec && now.tv_nsec > replaced.tv_nsec))
        return;
    timespec later = replaced;
    if (++later.tv_nsec >= 1'000'000'000) {
        later.tv_nsec = 0;
        ++later.tv_sec;
    }
    // UTIME_OMIT leaves the access time as it is.
    const timespec times[2] = {{0, UTIME_OMIT}, later};
    ::utimensat(AT_FDCWD, m_path.c_str(), times, 0);
}

HiveFile::Identity HiveFile::identityOf(const struct stat& status)
{
    return Identity{true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

} // namespace platform::registry
