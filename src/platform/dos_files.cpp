// Open files: DOS handles over host streams, with errors as values.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/dos.h"
#include "platform/dos_errors.h"

namespace pc {

namespace {

// Left uninitialised where the library can: stdio fills it, and only as far as
// the file goes. The web build's library still zeroes it.
std::unique_ptr<char[]> stream_buffer(size_t bytes) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<char[]>(bytes);
#else
    return std::make_unique<char[]>(bytes);
#endif
}

}  // namespace

// Each member is taken over and the stream pointer in other is nulled, so other's destructor finds
// nothing to close and the stream is closed exactly once.
DosFile::DosFile(DosFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      owner_(std::exchange(other.owner_, nullptr)),
      buffer_(std::move(other.buffer_)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this != &other) {
        // The old stream must end before buffer_ is replaced below, because closing it may still
        // flush bytes out of that buffer. The result of this close is dropped.
        close();
        file_ = std::exchange(other.file_, nullptr);
        owner_ = std::exchange(other.owner_, nullptr);
        buffer_ = std::move(other.buffer_);
    }
    return *this;
}

DosFile::~DosFile() {
    // A destructor cannot report a failed flush, so a writer that must know its bytes were
    // accepted calls close() itself first.
    close();
}

DosError DosFile::set_buffer_size(size_t bytes) {
    if (file_ == nullptr || bytes == 0) return DosError::IO_ERROR;
    auto buffer = stream_buffer(bytes);
    // buffer_ takes the new memory only after the stream has accepted it; on failure the new block
    // is freed and the stream keeps the buffering it had.
    if (std::setvbuf(file_, buffer.get(), _IOFBF, bytes) != 0) return DosError::IO_ERROR;
    buffer_ = std::move(buffer);
    return DosError::NONE;
}

DosError DosFile::read(std::span<uint8_t> buffer, size_t& got) {
    got = 0;
    if (file_ == nullptr) return DosError::IO_ERROR;
    if (owner_ != nullptr && owner_->fails_now(FileOperation::READ)) return DosError::IO_ERROR;
    got = std::fread(buffer.data(), 1, buffer.size(), file_);
    // A short count alone is just the end of the file: asking for 512 bytes with 100 left gives
    // got = 100 and NONE. Only the error flag makes it a failure, and clearing it keeps this error
    // from being blamed on a later read. got still tells how many bytes came before the error.
    if (got < buffer.size() && std::ferror(file_)) {
        std::clearerr(file_);
        return DosError::IO_ERROR;
    }
    return DosError::NONE;
}

DosError DosFile::write(std::span<const uint8_t> data) {
    if (file_ == nullptr) return DosError::IO_ERROR;
    if (owner_ != nullptr && owner_->fails_now(FileOperation::WRITE)) return DosError::IO_ERROR;
    // A full disk refuses the whole write, so nothing of it lands in the file.
    if (owner_ != nullptr && !owner_->charge_write(data.size())) return DosError::IO_ERROR;
    // Success means the stream took the bytes, perhaps only into its buffer. A host error can
    // therefore show up later, in size(), sync() or close().
    if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) {
        std::clearerr(file_);
        return DosError::IO_ERROR;
    }
    return DosError::NONE;
}

DosError DosFile::seek(int64_t offset, SeekFrom from) {
    if (file_ == nullptr) return DosError::IO_ERROR;
    if (owner_ != nullptr && owner_->fails_now(FileOperation::SEEK)) return DosError::IO_ERROR;
    const int whence = from == SeekFrom::START ? SEEK_SET : from == SeekFrom::CURRENT ? SEEK_CUR : SEEK_END;
    // On a READ_WRITE file a seek is also what C requires between a write and a following read,
    // and between a read that stopped short of the end and a write.
    if (::fseeko(file_, static_cast<off_t>(offset), whence) != 0) return DosError::IO_ERROR;
    return DosError::NONE;
}

DosError DosFile::size(int64_t& bytes) {
    bytes = 0;
    if (file_ == nullptr) return DosError::IO_ERROR;
    if (owner_ != nullptr && owner_->fails_now(FileOperation::SIZE)) return DosError::IO_ERROR;
    // Written bytes may still sit in the stream's buffer.
    if (std::fflush(file_) != 0) return DosError::IO_ERROR;
    struct stat info {};
    // Asking the descriptor leaves the stream's position alone, which seeking to the end would
    // not.
    if (::fstat(::fileno(file_), &info) != 0) return DosError::IO_ERROR;
    bytes = static_cast<int64_t>(info.st_size);
    return DosError::NONE;
}

DosError DosFile::close() {
    // Closing a file that is not open succeeds and is not counted as a CLOSE call, so open() and
    // the destructor can call this freely.
    if (file_ == nullptr) return DosError::NONE;
    // An injected failure still closes the stream, as a failed DOS close frees the handle.
    const bool injected = owner_ != nullptr && owner_->fails_now(FileOperation::CLOSE);
    // fclose flushes what is left through buffer_, so the buffer goes only afterwards. The stream
    // is gone even when the flush fails, hence file_ is nulled either way.
    const int result = std::fclose(file_);
    file_ = nullptr;
    owner_ = nullptr;
    buffer_.reset();
    return result == 0 && !injected ? DosError::NONE : DosError::IO_ERROR;
}

DosError DosFile::sync() {
    if (file_ == nullptr) return DosError::IO_ERROR;
    if (owner_ != nullptr && owner_->fails_now(FileOperation::SYNC)) return DosError::IO_ERROR;
    // The order matters: fflush hands the stream's bytes to the host, then fsync sends them to the
    // disk. The other way round, the buffered bytes would miss the sync.
    if (std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) return DosError::IO_ERROR;
    return DosError::NONE;
}

DosError Dos::open(std::string_view name, OpenMode mode, DosFile& file) {
    file.close();
    if (!name_is_valid(name)) return DosError::INVALID_NAME;
    // The data files are the PC's own and only ever read.
    if (mode != OpenMode::READ && name.starts_with('/')) return DosError::ACCESS_DENIED;
    const std::string path = host_path(name);
    if (path.empty()) return DosError::NO_SUCH_DRIVE;
    // Counted only after the name checks, so a refused name does not use up a call an injected
    // failure is waiting for.
    if (fails_now(mode == OpenMode::WRITE_CREATE ? FileOperation::CREATE : FileOperation::OPEN)) {
        return DosError::IO_ERROR;
    }
    struct stat info {};
    // fopen can succeed in opening a directory for reading, so directories are turned away
    // beforehand.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return DosError::ACCESS_DENIED;
    const char* host_mode = mode == OpenMode::READ ? "rb" : mode == OpenMode::WRITE_CREATE ? "wb" : "r+b";
    std::FILE* stream = std::fopen(path.c_str(), host_mode);
    if (stream == nullptr) return dos_error_from_errno(errno);
    file.file_ = stream;
    // The file calls back through this pointer, even while closing, so this Dos must stay alive
    // and in place until the file is closed.
    file.owner_ = this;
    return DosError::NONE;
}

bool Dos::charge_write(size_t bytes) {
    if (!write_budget_) return true;
    // A refused write also empties the budget: with 100 left, 60 bytes pass and leave 40, then 50
    // are refused, and after that even 10 fail.
    if (bytes > *write_budget_) {
        write_budget_ = 0;
        return false;
    }
    *write_budget_ -= bytes;
    return true;
}

}  // namespace pc
