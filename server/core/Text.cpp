#include "server/core/Text.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

namespace server {

bool isPlainText(std::string_view text) {
    for (rapidjson::MemoryStream in(text.data(), text.size()); in.Tell() < text.size();) {
        unsigned character = 0;
        if (!rapidjson::UTF8<>::Decode(in, &character) || character < ' ' || character == 0x7f) return false;
    }
    return true;
}

}  // namespace server
