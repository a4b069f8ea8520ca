#pragma once

#include <map>
#include <string>

#include "tools/bake/Bake.h"

namespace bake {

/// The three language tables by file name, made from text/*.csv. Enters the keys in the context.
std::map<std::string, std::string> languageTables(Context& context);

}  // namespace bake
