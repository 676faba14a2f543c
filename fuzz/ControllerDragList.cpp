// A drag list from any drag source reads without harm, and every entry it takes has a name that stays in the
// folder it is dropped into and a size a controller file can have; the list the program writes for its own
// entries reads back as it wrote them. The last byte chooses which: the rest is the list, or the entries.

#include "fuzz/FuzzCheck.h"

#include "Components/Transfer/TorvoFTP/ControllerFilesMimeData.h"
#include "Shared/ControllerAccess/Endpoint.h"

#include <QCoreApplication>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

// Qt's JSON reader loses what a key an object repeats held before (fuzz/LeakSuppressions.supp); the reader's name
// shows in the stack of that allocation only where the sanitizer unwinds slowly. The sanitizer's shared runtime
// finds the setting only when the program exports it.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace {

using torvoftp::ControllerFilesMimeData;
using torvoftp::TransferEntry;

void readAnyList(const std::string& bytes)
{
    QMimeData data;
    data.setData(ControllerFilesMimeData::descriptorFormat, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const auto descriptors = ControllerFilesMimeData::descriptorsOf(data);
    if (!descriptors)
        return;
    for (const ControllerFilesMimeData::Descriptor& entry : *descriptors) {
        if (!entry)
            continue;
        kelvanefuzz::require(kvshared::FolderPath::isPlainName(entry->name), "a dropped name stays in its folder",
                             entry->name);
        kelvanefuzz::require(entry->size <= torvoftp::FtpConnection::maxFileBytes, "a dropped size is a file's",
                             bytes);
    }
}

TransferEntry entryFrom(FuzzedDataProvider& input)
{
    TransferEntry entry;
    entry.name = input.ConsumeRandomLengthString(40);
    entry.kind = input.ConsumeBool() ? TransferEntry::Kind::folder : TransferEntry::Kind::file;
    entry.size = input.ConsumeIntegralInRange<std::uint64_t>(0, torvoftp::FtpConnection::maxFileBytes);
    entry.time = {input.ConsumeIntegralInRange(0, 9999), input.ConsumeIntegralInRange(0, 12),
                  input.ConsumeIntegralInRange(0, 31),   input.ConsumeIntegralInRange(0, 23),
                  input.ConsumeIntegralInRange(0, 59),   input.ConsumeIntegralInRange(0, 60)};
    return entry;
}

// A name that is no UTF-8 crosses as Qt's replacement characters, which no controller listed.
bool crossesWhole(const std::string& name)
{
    return QString::fromStdString(name).toStdString() == name;
}

void readOwnList(FuzzedDataProvider& input)
{
    std::vector<TransferEntry> entries;
    while (entries.size() < 8 && input.remaining_bytes() > 0)
        entries.push_back(entryFrom(input));
    const ControllerFilesMimeData written({}, "/", entries, {});
    const auto read = ControllerFilesMimeData::descriptorsOf(written);
    kelvanefuzz::require(read && read->size() == entries.size(), "the program's own list reads whole");
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const TransferEntry& entry = entries[index];
        const ControllerFilesMimeData::Descriptor& back = (*read)[index];
        if (!kvshared::FolderPath::isPlainName(entry.name) || !crossesWhole(entry.name)) {
            kelvanefuzz::require(!back || back->name != entry.name, "a name that leaves its folder is refused",
                                 entry.name);
            continue;
        }
        kelvanefuzz::require(back && back->name == entry.name && back->size == entry.size &&
                                 back->kind == entry.kind && back->time == entry.time,
                             "an entry reads back as written", entry.name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_ControllerDragList";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool())
        readOwnList(input);
    else
        readAnyList(input.ConsumeRemainingBytesAsString());
    return 0;
}
