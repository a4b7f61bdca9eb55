// The settings file's reader and writer: whatever the reader accepts, the writer writes so that it
// reads back the same keys, names and values, and writing that again gives the same text.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "settings/reg_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kesh::fuzz::Check;
  kesh::RegKey read;
  try {
    read = kesh::ParseRegFile(kesh::fuzz::BytesOf(data, size));
  } catch (const kesh::RegFormatError&) {
    return 0;
  }
  const std::string written = kesh::FormatRegFile(read);
  kesh::RegKey reread;
  try {
    reread = kesh::ParseRegFile(written);
  } catch (const kesh::RegFormatError& error) {
    std::fprintf(stderr, "%s of:\n%s\n", error.what(), written.c_str());
    Check(false, "the written text reads");
  }
  Check(reread == read, "the written text reads back as what was read");
  Check(kesh::FormatRegFile(reread) == written, "writing it again gives the same text");
  return 0;
}
