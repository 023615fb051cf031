#include "outputbuffer.h"

#include <cerrno>

OutputBuffer::OutputBuffer(std::FILE *file)
    : m_file(file)
{
    m_data.reserve(BlockSize + BlockSize / 4);
}

bool OutputBuffer::flushIfFull()
{
    return m_data.size() < BlockSize ? !m_failed : flush();
}

bool OutputBuffer::flush()
{
    if (!m_failed && !m_data.empty()
        && std::fwrite(m_data.data(), 1, m_data.size(), m_file) != m_data.size())
        fail();
    m_data.clear();
    if (!m_failed && std::fflush(m_file) != 0)
        fail();
    return !m_failed;
}

void OutputBuffer::fail()
{
    m_failed = true;
    m_error = errno;
}
