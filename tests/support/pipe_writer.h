// Bytes fed into a pipe by a thread of their own, in pieces of a given size, as a slow producer
// writes them; the reading end is the caller's. A reader that stops early leaves the writer to a
// closed pipe, which ends it (SIGPIPE is ignored from then on).
#pragma once

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <string_view>
#include <thread>

#include <unistd.h>

namespace support {

class PipeWriter {
  public:
    PipeWriter(std::string_view bytes, std::size_t piece) {
        std::signal(SIGPIPE, SIG_IGN);
        if (::pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
        writer_ = std::thread([bytes, piece, fd = fds_[1]] {
            if (fd < 0) return;
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                if (::write(fd, bytes.data() + at, std::min(piece, bytes.size() - at)) < 0) break;
            ::close(fd);
        });
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;
    ~PipeWriter() {
        if (fds_[0] >= 0) ::close(fds_[0]);
        writer_.join();
    }

    // The reading end, -1 when no pipe could be made.
    int read_fd() const { return fds_[0]; }

  private:
    int fds_[2] = {-1, -1};
    std::thread writer_;
};

}  // namespace support
