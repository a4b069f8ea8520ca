#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

/// Small helpers without state.
namespace Common {

/// Appends the fields of `src`, which any byte of `delims` separates. A run of delimiters counts as one; a leading
/// one gives an empty first field, trailing ones give none.
void split(const std::string& src, const std::string& delims, std::vector<std::string>& out);
std::vector<std::string> split(const std::string& src, const std::string& delims);

/// Appends the buffer's lines, less the empty ones.
void vectorChar2stringlines(const std::vector<char>* bytes, std::vector<std::string>& lines);

/// The number that the text begins with, or 0.
int getIntFromStr(const char* text);

/// A duration in the player's language; empty for a negative one.
std::string getTimeString(int seconds);
/// Always empty: the game shows no dates.
std::string getDateTimeStr(int seconds);

std::string UrlEncode(const std::string& value);
/// Leaves the escapes of letters, digits and URL punctuation as they are.
std::string UrlDecode(const std::string& text);

/// The frame of an icon number. For an id, use getIconOfId.
std::string getItemIcon(int number);
/// The frame that stands for a resource kind or an item id; "ui_i_err.png" for an item without a row.
std::string getIconOfId(int kindOrItem);

/// The first node of that name: the root, its children, then each child's tree in the same way. Null when none.
engine::Node* seekNodeByName(engine::Node* root, const std::string& name, bool skipSelf = false);

/// Whether the point lies on the node (on the drawn part of a sprite), be it visible or not.
bool hitTestOfNode(engine::Node* node, const engine::Vec2& worldPoint, bool recursive);

}  // namespace Common
