/*
 * Writes each notice as one "title: text" UTF-8 line, flushed at once so it keeps its order with
 * other output.
 */
#include "data/dbtool/ConsoleNotifier.h"

#include <cstdio>

static void print(std::FILE *to, const QString &title, const QString &text)
{
    std::fprintf(to, "%s: %s\n", title.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(to);
}

void ConsoleNotifier::information(const QString &title, const QString &text)
{
    print(stdout, title, text);
}

void ConsoleNotifier::critical(const QString &title, const QString &text)
{
    print(stderr, title, text);
}
