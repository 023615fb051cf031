#include "outputbuffer.h"

OutputBuffer::OutputBuffer(std::FILE *file)
    : m_file(file)
{
    m_data.reserve(BlockSize + BlockSize / 4);
}

bool OutputBuffer::flushIfFull()
{
    return m_data.size() < BlockSize || flush();
}

bool OutputBuffer::flush()
{
    if (!m_failed && !m_data.empty()
        && std::fwrite(m_data.data(), 1, m_data.size(), m_file) != m_data.size())
        m_failed = true;
    m_data.clear();
    if (!m_failed && std::fflush(m_file) != 0)
        m_failed = true;
    return !m_failed;
}
