#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Collects output in a large buffer and writes it out in big blocks: a batch run makes one
// write call per megabyte, not one per name.
class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE *file);
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    void append(std::string_view bytes) { m_data.append(bytes); }
    void append(char byte) { m_data.push_back(byte); }
    std::string &data() { return m_data; }

    // Writes the buffer out once it holds a block; false after a write error, also an earlier one.
    bool flushIfFull();
    // Writes everything and flushes the file; false after a write error.
    bool flush();
    // The error number of the first write that failed.
    int error() const { return m_error; }

private:
    void fail();

    static constexpr std::size_t BlockSize = 1 << 20;

    std::FILE *m_file;
    std::string m_data;
    bool m_failed = false;
    int m_error = 0;
};
