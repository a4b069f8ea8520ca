/*
 * Packs the language tables and the CSV tables into one zip archive, apart from two tables that
 * are stored as files of their own. The archive is built in memory, and just when the stamp over
 * its members' names and contents has changed. Sorted members and a fixed date keep the same input
 * from giving a different archive.
 */
#include <fmt/format.h>
#include <zip.h>

#include <memory>

#include "tools/bake/Bake.h"
#include "tools/bake/Source.h"
#include "tools/bake/Texts.h"

namespace bake {

namespace {

constexpr const char* ARCHIVE = "data.dat";

/// The game looks for these two on the search path, not in the archive.
bool isPlainFile(const std::string& table) { return table == "playerfname.csv" || table == "playername.csv"; }

std::string zipped(const std::map<std::string, std::string>& members) {
    // DOS dates hold the day in the low five bits, the month above it and the years since 1980
    // above that, so 33 is day 1 of month 1 of year 0.
    constexpr zip_uint16_t FIRST_DOS_DATE = 1 << 5 | 1;  // 1 January 1980: the archive must not depend on the clock
    const auto check = [](bool succeeded) {
        if (!succeeded) throw SourceError(ARCHIVE, "cannot be packed");
    };
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
    check(archive != nullptr);
    // `zip_close` gives up the archive's reference to the buffer. This second one keeps the bytes
    // readable afterwards, until the `unique_ptr` lets go of it.
    zip_source_keep(buffer.get());
    for (const auto& [name, bytes] : members) {
        // The 0 leaves the bytes with `members`, uncopied. They are read in `zip_close`, so the
        // map must live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        check(index >= 0 && zip_file_set_dostime(archive, index, 0, FIRST_DOS_DATE, 0) == 0);
    }
    zip_stat_t stat;
    // The order matters: closing is what writes the archive into the buffer, and its size is known
    // after that.
    check(zip_close(archive) == 0 && zip_source_stat(buffer.get(), &stat) == 0 && zip_source_open(buffer.get()) == 0);
    std::string bytes(stat.size, '\0');
    check(zip_source_read(buffer.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
    zip_source_close(buffer.get());
    return bytes;
}

}  // namespace

void bakeData(Context& context) {
    std::map<std::string, std::string> members = languageTables(context);
    for (const auto& file : filesUnder(context.sources / "tables", ".csv")) {
        const std::string name = file.filename().string();
        if (isPlainFile(name)) {
            // Stays out of `members`, so a change to it does not pack the archive again.
            context.store.put(name, readFile(file), file.string());
        } else if (!members.emplace(name, readFile(file)).second) {
            throw SourceError(placeOf(file, 1), fmt::format("{} already has a member {}", ARCHIVE, name));
        }
    }
    std::string input;
    // The map is sorted by name, so the stamp does not depend on the order in which the files were
    // found.
    for (const auto& [name, bytes] : members) input += name + stampOf(bytes);
    const std::string stamp = stampOf(input);
    if (!context.store.keep(ARCHIVE, stamp, ARCHIVE)) context.store.write(ARCHIVE, stamp, zipped(members));
}

}  // namespace bake
