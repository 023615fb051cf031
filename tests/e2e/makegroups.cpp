// Writes prepared group folders for the end-to-end runs with the store's own writer:
//   velmoth-e2e-groups APPDIR
// Group 1 "東の組" has the default values, group 2 "西の組" values "2" for everything; item i
// is named "項目i" and meaning n of item i reads "組g 項目i 意味n" (line break) "第二行".
#include "engine/letters.h"
#include "state/messagesink.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

class PrintingSink final : public MessageSink {
public:
    void ShowMessage(const QString &text, const QString &title) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
    }
    bool failed = false;
};

GroupData MakeGroup(int group, const QString &name, bool defaults)
{
    GroupData data;
    data.GroupName = name;
    if (defaults)
        data.Values = DefaultValues();
    else
        data.Values.fill(QStringLiteral("2"));
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        data.itemName(item) = QStringLiteral("項目%1").arg(item);
        for (int n = 1; n <= GroupData::MeaningCount; ++n)
            data.meaning(item, n)
                = QStringLiteral("組%1 項目%2 意味%3\r\n第二行").arg(group).arg(item).arg(n);
    }
    return data;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmoth-e2e-groups APPDIR\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    PrintingSink sink;
    const QString names[] = { QStringLiteral("東の組"), QStringLiteral("西の組") };
    for (int group = 1; group <= 2; ++group) {
        QDir().mkpath(GroupFolderPath(folder, group));
        SaveGroup(folder, group, MakeGroup(group, names[group - 1], group == 1), sink);
    }
    return sink.failed ? 1 : 0;
}
