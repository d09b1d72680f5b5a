#pragma once
// Object records of the drawing file and of the clipboard format
// "Zedezoda data" (the layout is described in DrawingFile.h).
#include "drawing/Objects.h"
#include "drawing/io/ByteStream.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorel::drawing::io {

inline constexpr std::uint16_t kObjectTag = 0x2000;
inline constexpr std::uint16_t kLayerTag = 0x4000;
inline constexpr std::uint16_t kLayersTag = 0x8000;
inline constexpr std::uint16_t kEndOfMembers = 0xFFFF;

void writeObjectRecord(ByteWriter& w, const TUGObject& o);
void appendObjectRecord(std::string& out, const TUGObject& o);
void appendEndOfRecords(std::string& out);

// Reads one object record (tag, kind and fields); depth counts the groups
// around it. Raises DataReadError on a wrong tag, an unknown kind, counts that
// do not fit the bytes left or an early end; nothing is left half-built.
std::unique_ptr<TUGObject> readObjectRecord(ByteReader& r, int depth = 0);
// Reads records until the word 0xFFFF (members of a group, clipboard data).
std::vector<std::unique_ptr<TUGObject>> readRecordsUntilEnd(ByteReader& r, int depth);
// The objects of clipboard bytes.
std::vector<std::unique_ptr<TUGObject>> readClipboardRecords(std::string_view bytes);

// Name field: word n, byte n, n bytes of code page 1251 text (n <= 255).
void writeNameField(ByteWriter& w, const std::string& utf8);
std::string readNameField(ByteReader& r);

void writeLogFont(ByteWriter& w, const LogFont& f);
LogFont readLogFont(ByteReader& r);

// True when the bytes look like a Windows bitmap file (headers in range).
bool looksLikeBmp(std::string_view bytes);

} // namespace zorel::drawing::io
