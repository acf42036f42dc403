// make_pdf_fixture KIND PATH [PAGES]: writes one test PDF (for benchmarks).
#include "pdf_fixtures.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

using namespace tarnwell::pdf_fixtures;

int main(int argc, char* argv[])
{
    // Painted kinds draw text with fonts through QGuiApplication; the offscreen platform lets that
    // run without a display unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    // With fewer than two arguments fixture stays empty, which leads to the usage text.
    const std::optional<Fixture> fixture =
        args.size() >= 2 ? fixtureFromName(args.at(0)) : std::nullopt;
    bool pagesOk = true;
    // PAGES defaults to 3; a non-number clears pagesOk.
    const int pages = args.size() == 3 ? args.at(2).toInt(&pagesOk) : 3;
    if (!fixture || args.size() > 3 || !pagesOk || pages < 1) {
        QStringList kinds;
        for (const Fixture kind : allFixtures())
            kinds.append(fixtureName(kind));
        err << "usage: make_pdf_fixture KIND PATH [PAGES]; KIND is one of: " << kinds.join(", ")
            << "\n";
        return 2;
    }
    // Exit codes are 2 for bad usage, 1 when the file cannot be written and 0 on success.
    if (!writeFixture(*fixture, args.at(1), pages)) {
        err << "cannot write " << args.at(1) << "\n";
        return 1;
    }
    return 0;
}
