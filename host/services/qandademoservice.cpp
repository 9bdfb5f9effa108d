/*
 * Serves a help search page with canned answers, and the script that page uses. The constructor
 * registers the shared demo routes and then its own two. For a search, searchPage() reads the
 * query, takes answers from answersFor(), turns them into list items and fills them into the
 * task_pane.html template. Answers stay plain text until searchPage() encodes them for addresses
 * and HTML.
 */
#include "qandademoservice.h"

#include "demoroutes.h"

#include <QVector>

namespace {

struct Answer
{
    QString title;
    QString snippet;
    // How the preview window opens: "" normal, "max" maximised.
    QString mode;
};

// An empty keyword gives three fixed answers, any other gives four built around it: "tables"
// yields "How to use tables" and so on. The keyword goes in unescaped, so callers must escape the
// results.
QVector<Answer> answersFor(const QString &keyword)
{
    if (keyword.isEmpty()) {
        return {
            {QStringLiteral("Getting started"), QStringLiteral("The first steps in a new document."), QString()},
            {QStringLiteral("Find commands quickly"),
             QStringLiteral("Type a feature name in the box at the end of the tab bar."), QStringLiteral("max")},
            {QStringLiteral("Work with task panes"), QStringLiteral("Open, dock and close the panes beside a document."),
             QString()},
        };
    }
    return {
        {QStringLiteral("How to use %1").arg(keyword), QStringLiteral("Where to find %1 and what it does.").arg(keyword),
         QString()},
        {QStringLiteral("%1, step by step").arg(keyword), QStringLiteral("A walk through %1 with pictures.").arg(keyword),
         QStringLiteral("max")},
        {QStringLiteral("Common questions about %1").arg(keyword),
         QStringLiteral("Answers other people found helpful."), QString()},
        {QStringLiteral("Keyboard shortcuts for %1").arg(keyword),
         QStringLiteral("Work faster without the mouse."), QStringLiteral("max")},
    };
}

} // namespace

QAndADemoService::QAndADemoService(QObject *parent)
    : DemoHttpServer(parent)
{
    DemoRoutes::addTo(this);
    route(
        QStringLiteral("/search/task_pane"), [this](const HttpRequest &request) { return searchPage(request); },
        {"GET"});
    route(
        QStringLiteral("/qanda.js"),
        [](const HttpRequest &) {
            return DemoRoutes::pageResponse(QStringLiteral("qanda.js"), "application/javascript; charset=utf-8");
        },
        {"GET"});
}

HttpResponse QAndADemoService::searchPage(const HttpRequest &request) const
{
    const QString appName = request.queryValue(QStringLiteral("appname"));
    // Trimming makes a keyword of blanks count as empty, which selects the popular questions.
    const QString keyword = request.queryValue(QStringLiteral("keyword")).trimmed();
    const QString articleBase = baseUrl().toString() + QStringLiteral("/article?title=");

    QString list;
    for (const Answer &answer : answersFor(keyword)) {
        // Encoding keeps characters such as "&" or "#" in a title from ending the title parameter
        // early.
        const QString url = articleBase + QString::fromLatin1(QUrl::toPercentEncoding(answer.title));
        // One arg() call with all values replaces the markers in a single pass. Chained calls
        // would also search the inserted text: the comma in "tables, step by step" is encoded as
        // %2C, whose %2 would be taken for the title's marker. The mode needs no escaping because
        // answersFor() sets it to "" or "max".
        list += QStringLiteral("<li class=\"result\">"
                               "<a class=\"result-link\" href=\"%1\" data-title=\"%2\" data-url=\"%1\" "
                               "data-mode=\"%3\" onclick=\"return qandaPreview(this);\">%2</a>"
                               "<p class=\"snippet\">%4</p><p class=\"mode\">%5</p></li>\n")
                    .arg(url.toHtmlEscaped(), answer.title.toHtmlEscaped(), answer.mode,
                         answer.snippet.toHtmlEscaped(),
                         answer.mode == QLatin1String("max") ? QStringLiteral("Opens maximised")
                                                             : QStringLiteral("Opens in a window"));
    }

    const QString heading = keyword.isEmpty()
                                ? QStringLiteral("Popular questions")
                                : QStringLiteral("Answers for \u201c%1\u201d").arg(keyword.toHtmlEscaped());
    // The texts from the query are escaped before they go in; the results are finished markup, and
    // escaping them again would show the tags as text.
    const QString page = DemoRoutes::fillTemplate(QString::fromUtf8(DemoRoutes::page(QStringLiteral("task_pane.html"))),
                                                  {
                                                      {QStringLiteral("heading"), heading},
                                                      {QStringLiteral("keyword"), keyword.toHtmlEscaped()},
                                                      {QStringLiteral("appname"), appName.toHtmlEscaped()},
                                                      {QStringLiteral("results"), list},
                                                  });
    HttpResponse response = HttpResponse::html(page);
    // Tells the browser not to keep the page, so each search reaches the service.
    response.setHeader("Cache-Control", "no-store");
    return response;
}
