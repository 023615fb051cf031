// Writes the starter groups 1 to 5 into OUTDIR/ANS01..ANS05 with the store's own writer.
#include "starter/startergroups.h"
#include "state/messagesink.h"

#include <QString>

#include <cstdio>

namespace {

class StandardErrorSink : public MessageSink {
public:
    void ShowMessage(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    StandardErrorSink sink;
    return Starter::WriteGroups(QString::fromLocal8Bit(argv[1]), sink) ? 0 : 1;
}
