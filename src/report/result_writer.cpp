#include "report/result_writer.h"

#include <unistd.h>

#include <cerrno>

#include "platform/result_file_open.h"
#include "platform/writable_wait.h"
#include "report/report_texts.h"
#include "report/write_call.h"

namespace kesh {

namespace {

ssize_t SystemWrite(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

WriteCall g_write_call = SystemWrite;

}  // namespace

WriteCall SetWriteCall(WriteCall call) {
  WriteCall previous = g_write_call;
  g_write_call = call != nullptr ? call : SystemWrite;
  return previous;
}

WriteError::WriteError(int error) : std::runtime_error(texts::kWriteFailed), error_(error) {}

ResultWriter::ResultWriter(UniqueFd fd) : fd_(fd.get()), owned_(std::move(fd)) {
  buffer_.reserve(kFlushAt + kFlushAt / 4);
}

ResultWriter ResultWriter::Borrowing(int fd) { return ResultWriter(fd, UniqueFd()); }

ResultWriter ResultWriter::InMemory() { return ResultWriter(-1, UniqueFd()); }

ResultWriter::ResultWriter(int fd, UniqueFd owned) : fd_(fd), owned_(std::move(owned)) {
  if (fd_ >= 0) buffer_.reserve(kFlushAt + kFlushAt / 4);
}

ResultWriter::~ResultWriter() {
  try {
    Close();
  } catch (const WriteError&) {
    // The build reports failures through its own Close(); a writer dropped unclosed only tidies up.
  }
}

void ResultWriter::Flush() {
  if (error_ != 0) {
    buffer_.clear();
    throw WriteError(error_);
  }
  if (fd_ < 0) return;  // in memory
  WriteOut(buffer_);
  buffer_.clear();
}

void ResultWriter::AppendBlock(std::string_view bytes) {
  if (bytes.size() < kFlushAt / 4 || fd_ < 0) return Append(bytes);
  Flush();
  WriteOut(bytes);
}

void ResultWriter::WriteOut(std::string_view bytes) {
  const char* next = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = g_write_call(fd_, next, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable(fd_)) continue;
      Fail(errno);
    }
    // A regular file that takes nothing has no room left.
    if (written == 0) Fail(ENOSPC);
    next += written;
    left -= static_cast<size_t>(written);
    written_ += static_cast<uint64_t>(written);
  }
}

void ResultWriter::Close() {
  if (closed_) {
    if (error_ != 0) throw WriteError(error_);
    return;
  }
  closed_ = true;
  int error = 0;
  try {
    Flush();
  } catch (const WriteError& e) {
    error = e.error();
  }
  // What is left of an old report goes, after a failed write too.
  if (owned_) {
    const int cut_error = CutResultFileAt(owned_.get(), written_);
    if (error == 0) error = cut_error;
  }
  // close() is not retried after EINTR: on Linux the descriptor is released either way.
  if (owned_ && ::close(owned_.Release()) != 0 && error == 0) error = errno;
  if (error != 0) Fail(error);
}

void ResultWriter::Fail(int error) {
  error_ = error;
  buffer_.clear();
  throw WriteError(error);
}

}  // namespace kesh
