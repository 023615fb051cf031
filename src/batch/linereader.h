#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// Reads a file descriptor line by line in large blocks. A line is given without its line feed
// and without one carriage return before it (Windows line ends); a last line without a line
// feed counts too. A line longer than the reader's limit is refused, so that no input makes it
// hold more than about twice the limit.
class LineReader {
public:
    enum class Status { Line, End, Error, TooLong };

    // beforeRead runs before every read call, which may wait for input (a pipe, a terminal):
    // the caller writes out what it has so far. maxLine: the longest line taken, in bytes.
    LineReader(int fd, std::size_t maxLine, std::function<void()> beforeRead);

    // The next line; valid until the next call.
    Status next(std::string_view &line);
    // The error number of a failed read.
    int error() const { return m_error; }

private:
    bool fill();

    int m_fd;
    std::size_t m_maxLine;
    std::function<void()> m_beforeRead;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    int m_error = 0;
};
