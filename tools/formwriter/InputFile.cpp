/*
 * Checks that the path is a regular file no bigger than maxSize before opening it, and records its
 * size. It then reads the file in counted chunks. Every failure throws through the stored
 * Location, with the context placed in front of the reason.
 */
#include "InputFile.h"

#include "FileKinds.h"

namespace birlo::formwriter {

InputFile::InputFile(std::filesystem::path file, std::uintmax_t maxSize, const std::string& what,
                     Location where, std::string context)
    : file_(std::move(file)), where_(std::move(where)), context_(std::move(context)) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file_, error);
  if (error) Fail(error.message());
  if (status.type() != std::filesystem::file_type::regular) {
    Fail("it is " + KindName(status.type()) + ", not a regular file");
  }
  // The size taken here is the one that Read and ExpectEnd hold the file to.
  size_ = std::filesystem::file_size(file_, error);
  if (error) Fail(error.message());
  if (size_ > maxSize) {
    Fail("it is " + std::to_string(size_) + " bytes, more than " + what + " may hold (" +
         std::to_string(maxSize) + " bytes)");
  }
  in_.open(file_, std::ios::binary);
  if (!in_) Fail("it cannot be opened");
}

std::vector<std::byte> InputFile::Read(std::size_t count) {
  std::vector<std::byte> bytes(count);
  // A short count means the file shrank or the stream failed; bad() tells a read error from an
  // early end.
  in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  if (static_cast<std::size_t>(in_.gcount()) != count) {
    Fail(in_.bad() ? "a read failed" : "it ended before its " + std::to_string(size_) + " bytes");
  }
  return bytes;
}

void InputFile::ExpectEnd() {
  // Peeking one byte beyond the expected end detects a file that grew. This check only means that
  // if exactly size() bytes were read before it.
  if (in_.peek() != std::ifstream::traits_type::eof()) {
    Fail("it grew past its " + std::to_string(size_) + " bytes while it was read");
  }
  if (in_.bad()) Fail("a read failed");
}

}  // namespace birlo::formwriter
