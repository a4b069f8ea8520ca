#pragma once

#include <gmock/gmock.h>
#include <stdlib.h>

#include "tools/bake/Bake.h"
#include "tools/bake/Source.h"

namespace bake {

/// A source folder and a baked folder, both temporary.
class BakeTest : public testing::Test {
protected:
    BakeTest() {
        std::string pattern = testing::TempDir() + "bake-XXXXXX";
        m_root = mkdtemp(pattern.data());
    }
    ~BakeTest() override { std::filesystem::remove_all(m_root); }

    void source(const std::string& file, const std::string& text) { writeFile(m_root / "sources" / file, text); }
    void removeSource(const std::string& file) { std::filesystem::remove(m_root / "sources" / file); }
    std::filesystem::path bakedPath(const std::string& file) const { return m_root / "baked" / file; }
    std::string baked(const std::string& file) const { return readFile(bakedPath(file)); }

    /// Answers how many files were written.
    int bake() { return bakeAll(m_root / "sources", m_root / "baked"); }

    struct BadSource {
        std::string text;
        int line;
        std::string complaint;
    };

    /// Each text, put into `file`, must fail the bake at its line.
    void expectRefused(const std::string& file, const std::vector<BadSource>& cases) {
        for (const BadSource& bad : cases) {
            source(file, bad.text);
            const auto message =
                AllOf(testing::HasSubstr(placeOf(file, bad.line) + ": error"), testing::HasSubstr(bad.complaint));
            EXPECT_THAT([this] { bake(); }, testing::ThrowsMessage<SourceError>(message)) << bad.text;
        }
    }

    std::filesystem::path m_root;
};

}  // namespace bake
