// The result file's one output buffer. Writers append bytes that are already encoded; the buffer
// goes to the file in large blocks, never a system call per line. Every write is checked, the
// final flush and close included: the first failure raises WriteError, and the writer stays
// failed (later writes are dropped), so a failure can never be reported as success. A descriptor
// that another process made non-blocking (a shared pipe) is waited for when full, not failed. A
// file the writer owns is written from its start over what it held, and cut at the close after
// the bytes written (see result_file_open.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace kesh {

class WriteError : public std::runtime_error {
 public:
  explicit WriteError(int error);
  int error() const { return error_; }

 private:
  int error_;
};

class ResultWriter {
 public:
  // Writes to fd and closes it at Close().
  explicit ResultWriter(UniqueFd fd);
  // Writes to a descriptor that stays its owner's (standard output): Close() flushes, never closes.
  static ResultWriter Borrowing(int fd);
  // Keeps everything in its buffer, for TakeBuffer: a part of a report formatted apart.
  static ResultWriter InMemory();
  std::string TakeBuffer() { return std::move(buffer_); }
  ~ResultWriter();
  ResultWriter(const ResultWriter&) = delete;
  ResultWriter& operator=(const ResultWriter&) = delete;

  // The buffer to append encoded bytes to; call Commit() after appending to let it drain.
  std::string& buffer() { return buffer_; }
  void Commit() {
    if (buffer_.size() >= kFlushAt && fd_ >= 0) Flush();
  }
  void Append(std::string_view bytes) {
    buffer_.append(bytes);
    Commit();
  }

  // Appends a large block of bytes; a block that would fill much of the buffer goes to the file
  // as it is, after what the buffer holds, without being copied.
  void AppendBlock(std::string_view bytes);

  // Writes out the buffer; throws WriteError on failure.
  void Flush();
  // Flushes, then closes the file; throws WriteError when either fails. Idempotent.
  void Close();
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  static constexpr size_t kFlushAt = 1 << 20;
  [[noreturn]] void Fail(int error);
  // Writes all of bytes to the file, retrying interrupted and short writes.
  void WriteOut(std::string_view bytes);

  ResultWriter(int fd, UniqueFd owned);

  int fd_;          // -1 for a writer in memory
  UniqueFd owned_;  // fd_ when the writer closes it
  bool closed_ = false;
  int error_ = 0;
  uint64_t written_ = 0;  // the bytes that went to the file
  std::string buffer_;
};

}  // namespace kesh
