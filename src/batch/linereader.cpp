#include "linereader.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

LineReader::LineReader(int fd, std::size_t maxLine, std::function<void()> beforeRead)
    : m_fd(fd)
    , m_maxLine(maxLine)
    , m_beforeRead(std::move(beforeRead))
    , m_buffer(1 << 20)
{
}

LineReader::Status LineReader::next(std::string_view &line)
{
    for (;;) {
        const char *begin = m_buffer.data() + m_begin;
        const auto *feed = static_cast<const char *>(std::memchr(begin, '\n', m_end - m_begin));
        if (feed || (m_atEnd && m_begin < m_end)) {
            const char *end = feed ? feed : m_buffer.data() + m_end;
            m_begin = feed ? std::size_t(feed - m_buffer.data()) + 1 : m_end;
            line = std::string_view(begin, std::size_t(end - begin));
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            return line.size() > m_maxLine ? Status::TooLong : Status::Line;
        }
        if (m_atEnd)
            return Status::End;
        // The line begun so far (a CR at its end may still be dropped).
        if (m_end - m_begin > m_maxLine + 1)
            return Status::TooLong;
        if (!fill())
            return Status::Error;
    }
}

// Moves the unfinished line to the front, grows the buffer when the line fills it, and reads on.
bool LineReader::fill()
{
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    if (m_beforeRead)
        m_beforeRead();
    ssize_t got = 0;
    do {
        got = ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - m_end);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        m_error = errno;
        return false;
    }
    m_atEnd = got == 0;
    m_end += std::size_t(got);
    return true;
}
