// The window's texts of a build: captions, the build button's captions and glyphs.
#pragma once

#include "platform/program_version.h"

namespace kesh::texts {

inline constexpr const char* kCaptionIdle = kProgramTitle;
inline constexpr const char* kCaptionScanning = KESH_PROGRAM_TITLE " - Сканирование...";
inline constexpr const char* kCaptionWriting = KESH_PROGRAM_TITLE " - Вывод в файл...";
inline constexpr const char* kButtonStop = "Прервать";
inline constexpr const char* kButtonStart = "Построить дерево";
inline constexpr const char* kGlyphCancel = "Cancel";
inline constexpr const char* kGlyphArborix = "Arborix";

}  // namespace kesh::texts
