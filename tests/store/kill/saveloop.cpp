// The child of the kill test: saves group 1 of an application folder again and again, version B,
// then A, then B, ..., as the settings panel saves (file 0 to 7), until it is killed.
//   velmoth-save-loop APPDIR
#include "killgroups.h"

#include "store/grouprecords.h"

#include <QFile>

#include <cstdio>

namespace {

class FailingSink final : public MessageSink {
public:
    void ShowMessage(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "velmoth-save-loop: %s\n", qPrintable(text));
        std::fflush(stderr);
        std::_Exit(3); // the driver sees a child that ended before its kill
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmoth-save-loop APPDIR\n");
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]) + QLatin1Char('/');
    const GroupData versions[] = { KillTestGroup('B'), KillTestGroup('A') };
    FailingSink sink;
    for (;;) {
        for (const GroupData &version : versions)
            SaveGroup(folder, 1, version, sink);
    }
}
