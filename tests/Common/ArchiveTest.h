#pragma once

#include <zip.h>

#include <map>

#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

/// The engine with an empty packaged folder in place of the baked assets, behind the writable one on the search path.
class ArchiveTest : public EngineTest {
public:
    ArchiveTest() {
        engine::files().setFolders(packaged.path(), writable.path());
        engine::files().addSearchPath(writable.path(), engine::Files::Place::Front);
    }

    std::string archivePath() const { return packaged.path() + "data.dat"; }

    /// Replaces "data.dat".
    void pack(const std::map<std::string, std::string>& members) {
        zip_t* archive = zip_open(archivePath().c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, text] : members) {
            zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }

    TempFolder packaged;
};
