// Keeps the page authors' reference of window.external (docs/bridge.md,
// docs/external.d.ts) in step with the bridge itself. The bridge's
// meta-object is the page's interface: every method that is not private,
// and every property, is reachable from script, QObject's own included.
//
//   bridgereference --write BRIDGE_MD EXTERNAL_D_TS   rewrites the generated entry lists
//   bridgereference --check BRIDGE_MD EXTERNAL_D_TS   fails when either file differs from the bridge
//   bridgereference --ts-check OUT_TS                 writes a script that tsc checks the declarations with
//
// Besides the generated lists, --check (and --write) look at what is
// written by hand: every entry needs a heading in bridge.md and a
// declaration of the same kind and number of arguments in the d.ts.

#include "webpane/vxfeedbackjsapi.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

const char markdownBegin[] =
    "<!-- bridge-entries:begin (written by bridgereference from VxFeedbackJsApi's meta-object; do not edit) -->";
const char markdownEnd[] = "<!-- bridge-entries:end -->";
const char declarationsBegin[] =
    "// bridge-entries:begin (written by bridgereference from VxFeedbackJsApi's meta-object; do not edit)";
const char declarationsEnd[] = "// bridge-entries:end";

enum class Kind { Signal, Slot, Method, Property };

struct Entry
{
    int index = 0;
    Kind kind = Kind::Method;
    QString access;
    QString name;
    QStringList parameterTypes;
    QStringList parameterNames;
    QString returnType;
    QString declaredBy;
    bool callable = true;
    bool writable = false;

    QString signature() const
    {
        if (kind == Kind::Property)
            return name;
        QStringList parameters;
        for (int i = 0; i < parameterTypes.size(); ++i)
            parameters << QString(parameterTypes.at(i) + QLatin1Char(' ') + parameterNames.at(i));
        return name + QLatin1Char('(') + parameters.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    QString pageCall() const
    {
        if (kind == Kind::Property)
            return name;
        return name + QLatin1Char('(') + parameterNames.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    // Entries of one name are told apart by their number of arguments.
    QString key() const
    {
        return kind == Kind::Property ? name : name + QLatin1Char('/') + QString::number(parameterTypes.size());
    }
};

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Signal: return QStringLiteral("signal");
    case Kind::Slot: return QStringLiteral("slot");
    case Kind::Method: return QStringLiteral("invokable");
    case Kind::Property: return QStringLiteral("property");
    }
    return QString();
}

// What a page passes for a parameter of this type, and what it gets back
// for a result of it, in words (the table) and in TypeScript (the check).
struct ScriptType
{
    const char *qtType;
    const char *parameterWords;
    const char *resultWords;
    const char *typeScript;
};

const ScriptType scriptTypes[] = {
    {"void", "", "nothing", "void"},
    {"QString", "string", "string", "string"},
    {"bool", "boolean (any value, by its truth)", "boolean", "boolean"},
    {"int", "number", "number", "number"},
    {"double", "number", "number", "number"},
    {"QVariantMap", "object", "object", "object"},
    {"QVariant", "value", "a value: see the entry", "unknown"},
    {"QObject*", "object or null", "object or null", "object | null"},
};

const ScriptType *scriptTypeOf(const QString &qtType)
{
    for (const ScriptType &type : scriptTypes) {
        if (qtType == QLatin1String(type.qtType))
            return &type;
    }
    return nullptr;
}

QString accessName(QMetaMethod::Access access)
{
    switch (access) {
    case QMetaMethod::Private: return QStringLiteral("private");
    case QMetaMethod::Protected: return QStringLiteral("protected");
    case QMetaMethod::Public: return QStringLiteral("public");
    }
    return QString();
}

QString declaringClass(const QMetaObject *meta, int methodIndex)
{
    while (meta->superClass() && methodIndex < meta->methodOffset())
        meta = meta->superClass();
    return QString::fromLatin1(meta->className());
}

QString propertyDeclaringClass(const QMetaObject *meta, int propertyIndex)
{
    while (meta->superClass() && propertyIndex < meta->propertyOffset())
        meta = meta->superClass();
    return QString::fromLatin1(meta->className());
}

QVector<Entry> bridgeEntries()
{
    const QMetaObject &meta = VxFeedbackJsApi::staticMetaObject;
    QVector<Entry> entries;
    for (int i = 0; i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        Entry entry;
        entry.index = i;
        switch (method.methodType()) {
        case QMetaMethod::Signal: entry.kind = Kind::Signal; break;
        case QMetaMethod::Slot: entry.kind = Kind::Slot; break;
        default: entry.kind = Kind::Method; break;
        }
        entry.access = accessName(method.access());
        // The script engine lists every entry that is not private.
        entry.callable = method.access() != QMetaMethod::Private;
        entry.name = QString::fromLatin1(method.name());
        for (int p = 0; p < method.parameterCount(); ++p) {
            entry.parameterTypes << QString::fromLatin1(method.parameterTypes().at(p));
            QString name = QString::fromLatin1(method.parameterNames().at(p));
            entry.parameterNames << (name.isEmpty() ? QStringLiteral("arg%1").arg(p + 1) : name);
        }
        entry.returnType = QString::fromLatin1(method.typeName());
        entry.declaredBy = declaringClass(&meta, i);
        entries << entry;
    }
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        Entry entry;
        entry.index = i;
        entry.kind = Kind::Property;
        entry.access = QStringLiteral("public");
        entry.name = QString::fromLatin1(property.name());
        entry.returnType = QString::fromLatin1(property.typeName());
        entry.declaredBy = propertyDeclaringClass(&meta, i);
        entry.writable = property.isWritable();
        entries << entry;
    }
    return entries;
}

QStringList untypedEntries(const QVector<Entry> &entries)
{
    QStringList problems;
    for (const Entry &entry : entries) {
        if (!entry.callable)
            continue;
        QStringList types = entry.parameterTypes;
        types << entry.returnType;
        for (const QString &type : qAsConst(types)) {
            if (!scriptTypeOf(type))
                problems << QStringLiteral("%1: no script type is known for the Qt type %2; add it to bridgereference")
                                .arg(entry.signature(), type);
        }
    }
    return problems;
}

QString pageParameters(const Entry &entry)
{
    QStringList parameters;
    for (int i = 0; i < entry.parameterTypes.size(); ++i) {
        const ScriptType *type = scriptTypeOf(entry.parameterTypes.at(i));
        parameters << QStringLiteral("`%1`: %2").arg(entry.parameterNames.at(i),
                                                     QLatin1String(type ? type->parameterWords : "?"));
    }
    return parameters.isEmpty() ? QStringLiteral("none") : parameters.join(QLatin1String(", "));
}

QString markdownBlock(const QVector<Entry> &entries)
{
    QStringList lines;
    lines << QLatin1String(markdownBegin) << QString()
          << QStringLiteral("| # | page calls | arguments as a page passes them | returns at once | kind | access | declared by |")
          << QStringLiteral("|---|---|---|---|---|---|---|");
    QStringList hidden;
    for (const Entry &entry : entries) {
        if (!entry.callable) {
            hidden << QStringLiteral("`%1` (%2)").arg(entry.signature(), entry.declaredBy);
            continue;
        }
        const ScriptType *result = scriptTypeOf(entry.returnType);
        QString returns = QLatin1String(result ? result->resultWords : "?");
        QString index = QString::number(entry.index);
        if (entry.kind == Kind::Property) {
            index = QLatin1Char('p') + index;
            returns = entry.writable ? QStringLiteral("reads and writes %1").arg(returns)
                                     : QStringLiteral("reads %1").arg(returns);
        }
        lines << QStringLiteral("| %1 | `%2` | %3 | %4 | %5 | %6 | %7 |")
                     .arg(index, entry.pageCall(), entry.kind == Kind::Property ? QStringLiteral("—")
                                                                                 : pageParameters(entry),
                          returns, kindName(entry.kind), entry.access, entry.declaredBy);
    }
    lines << QString()
          << QStringLiteral("Not reachable from a page (private): %1.").arg(hidden.join(QLatin1String(", ")))
          << QString() << QLatin1String(markdownEnd);
    return lines.join(QLatin1Char('\n'));
}

QString declarationsBlock(const QVector<Entry> &entries)
{
    QStringList lines;
    lines << QLatin1String(declarationsBegin);
    for (const Entry &entry : entries) {
        if (!entry.callable)
            continue;
        QString index = QString::number(entry.index);
        if (entry.kind == Kind::Property)
            index = QLatin1Char('p') + index;
        QString line = QStringLiteral("// %1 %2 %3 %4").arg(index, 3).arg(kindName(entry.kind), -9).arg(entry.access, -9)
                           .arg(entry.signature());
        if (entry.returnType != QLatin1String("void"))
            line += QStringLiteral(" -> ") + entry.returnType;
        if (entry.declaredBy != QLatin1String("VxFeedbackJsApi"))
            line += QStringLiteral("  [") + entry.declaredBy + QLatin1Char(']');
        lines << line;
    }
    lines << QLatin1String(declarationsEnd);
    return lines.join(QLatin1Char('\n'));
}

bool readText(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size();
}

// The text between two marker lines, markers included; -1 when absent.
struct Block
{
    int from = -1;
    int to = -1;
};

Block findBlock(const QString &text, const char *begin, const char *end)
{
    Block block;
    const int from = text.indexOf(QLatin1String(begin));
    if (from < 0)
        return block;
    const int last = text.indexOf(QLatin1String(end), from);
    if (last < 0 || text.indexOf(QLatin1String(begin), from + 1) >= 0)
        return block;
    block.from = from;
    block.to = last + int(qstrlen(end));
    return block;
}

// ---- what is written by hand ------------------------------------------

// Everything between /* */ and after //, outside string literals.
QString withoutComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                out += text.at(++i);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            quote = c;
            out += c;
        } else if (text.midRef(i, 2) == QLatin1String("//")) {
            while (i < text.size() && text.at(i) != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char('\n');
        } else if (text.midRef(i, 2) == QLatin1String("/*")) {
            const int close = text.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? text.size() : close + 1;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

bool opens(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{') || c == QLatin1Char('<');
}

bool closes(const QString &text, int i)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char('>'))
        return i == 0 || text.at(i - 1) != QLatin1Char('='); // not the arrow of a function type
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

// Splits at separator where nothing is open.
QStringList splitTopLevel(const QString &text, QChar separator)
{
    QStringList parts;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (opens(text.at(i)))
            ++depth;
        else if (closes(text, i))
            --depth;
        else if (depth == 0 && text.at(i) == separator) {
            parts << text.mid(start, i - start);
            start = i + 1;
        }
    }
    parts << text.mid(start);
    return parts;
}

int argumentCount(const QString &list, QStringList *problems, const QString &where)
{
    if (list.trimmed().isEmpty())
        return 0;
    const QStringList arguments = splitTopLevel(list, QLatin1Char(','));
    for (const QString &argument : arguments) {
        const QString name = argument.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name.endsWith(QLatin1Char('?')) || name.startsWith(QLatin1String("...")))
            problems->append(QStringLiteral("%1: declare overloads as the bridge has them, not optional or rest "
                                            "arguments (%2)").arg(where, argument.trimmed()));
    }
    return arguments.size();
}

// The members of `interface External { ... }`, as keys like those of Entry.
QMap<QString, QString> declaredMembers(const QString &declarations, QStringList *problems)
{
    QMap<QString, QString> members; // key -> kind name
    const QString code = withoutComments(declarations);
    const QRegularExpression head(QStringLiteral("\\binterface\\s+External\\s*\\{"));
    const QRegularExpressionMatch match = head.match(code);
    if (!match.hasMatch()) {
        problems->append(QStringLiteral("external.d.ts: no `interface External { ... }`"));
        return members;
    }
    if (head.match(code, match.capturedEnd()).hasMatch())
        problems->append(QStringLiteral("external.d.ts: declare `interface External` once"));
    int depth = 1;
    int end = match.capturedEnd();
    for (; end < code.size() && depth > 0; ++end) {
        if (code.at(end) == QLatin1Char('{'))
            ++depth;
        else if (code.at(end) == QLatin1Char('}'))
            --depth;
    }
    const QString body = code.mid(match.capturedEnd(), end - 1 - match.capturedEnd());

    const QRegularExpression method(QStringLiteral("^(\\w+)\\s*\\((.*)\\)\\s*:\\s*(.+)$"),
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression property(QStringLiteral("^(readonly\\s+)?(\\w+)\\s*:\\s*(.+)$"),
                                      QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression signal(QStringLiteral("^Tellbox\\.Signal<\\[(.*)\\]>$"),
                                    QRegularExpression::DotMatchesEverythingOption);
    const QStringList parts = splitTopLevel(body, QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString member = part.simplified();
        if (member.isEmpty())
            continue;
        const QRegularExpressionMatch m = method.match(member);
        if (m.hasMatch()) {
            const QString key = m.captured(1) + QLatin1Char('/')
                                + QString::number(argumentCount(m.captured(2), problems, m.captured(1)));
            if (members.contains(key))
                problems->append(QStringLiteral("external.d.ts: %1 is declared twice").arg(key));
            members.insert(key, QStringLiteral("method"));
            continue;
        }
        const QRegularExpressionMatch p = property.match(member);
        if (!p.hasMatch()) {
            problems->append(QStringLiteral("external.d.ts: cannot read the member `%1`").arg(member));
            continue;
        }
        const QString name = p.captured(2);
        const QStringList alternatives = splitTopLevel(p.captured(3), QLatin1Char('&'));
        bool isSignal = true;
        for (const QString &alternative : alternatives)
            isSignal = isSignal && signal.match(alternative.trimmed()).hasMatch();
        if (!isSignal) {
            members.insert(name, p.captured(1).isEmpty() ? QStringLiteral("property") : QStringLiteral("readonly"));
            continue;
        }
        if (p.captured(1).isEmpty())
            problems->append(QStringLiteral("external.d.ts: the signal %1 is readonly").arg(name));
        for (const QString &alternative : alternatives) {
            const QString arguments = signal.match(alternative.trimmed()).captured(1);
            const QString key = name + QLatin1Char('/') + QString::number(argumentCount(arguments, problems, name));
            if (members.contains(key))
                problems->append(QStringLiteral("external.d.ts: %1 is declared twice").arg(key));
            members.insert(key, QStringLiteral("signal"));
        }
    }
    return members;
}

QStringList checkDeclarations(const QVector<Entry> &entries, const QString &declarations)
{
    QStringList problems;
    QMap<QString, QString> declared = declaredMembers(declarations, &problems);
    for (const Entry &entry : entries) {
        if (!entry.callable)
            continue;
        const QString kind = declared.take(entry.key());
        QString expected = entry.kind == Kind::Signal ? QStringLiteral("signal") : QStringLiteral("method");
        if (entry.kind == Kind::Property)
            expected = entry.writable ? QStringLiteral("property") : QStringLiteral("readonly");
        if (kind.isEmpty())
            problems << QStringLiteral("external.d.ts: %1 (%2 arguments) is not declared in External")
                            .arg(entry.signature())
                            .arg(entry.parameterTypes.size());
        else if (kind != expected)
            problems << QStringLiteral("external.d.ts: %1 is a %2 of the bridge, declared as a %3")
                            .arg(entry.signature(), expected, kind);
    }
    for (auto it = declared.constBegin(); it != declared.constEnd(); ++it)
        problems << QStringLiteral("external.d.ts: %1 is declared but the bridge has no such entry").arg(it.key());
    // The declarations are the page author's types: no escape hatch.
    if (QRegularExpression(QStringLiteral("(:|<|,|\\|)\\s*any\\b")).match(withoutComments(declarations)).hasMatch())
        problems << QStringLiteral("external.d.ts: uses `any`; give the real type");
    return problems;
}

// Each entry needs a heading of its own in the prose: `name(a, b)`.
QStringList checkHeadings(const QVector<Entry> &entries, const QString &markdown)
{
    QSet<QString> documented;
    const QRegularExpression span(QStringLiteral("`(\\w+)(?:\\(([^`)]*)\\))?`"));
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char('#')))
            continue;
        auto it = span.globalMatch(line);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart(2) < 0) {
                documented << m.captured(1);
                continue;
            }
            const QString arguments = m.captured(2).trimmed();
            const int count = arguments.isEmpty() ? 0 : arguments.count(QLatin1Char(',')) + 1;
            documented << m.captured(1) + QLatin1Char('/') + QString::number(count);
        }
    }
    QStringList problems;
    for (const Entry &entry : entries) {
        if (entry.callable && !documented.contains(entry.key()))
            problems << QStringLiteral("bridge.md: no heading describes `%1`").arg(entry.pageCall());
    }
    return problems;
}

// A script in which tsc holds each declaration of External to the entry of
// the bridge with its name and number of arguments: what the declarations
// let a page pass must be what the bridge converts from, and what they
// promise back what it returns.
QString typeScriptCheck(const QVector<Entry> &entries)
{
    QStringList lines;
    lines << QStringLiteral("// Written by bridgereference from VxFeedbackJsApi's meta-object; checked with docs/external.d.ts.")
          << QStringLiteral("type Is<T extends true> = T;")
          << QStringLiteral("type Within<A, B> = [A] extends [never] ? false : [A] extends [B] ? true : false;")
          << QStringLiteral("// Each call signature of T as [arguments, result] (up to three overloads).")
          << QStringLiteral("type Signatures<T> = T extends { (...a: infer A1): infer R1; (...a: infer A2): infer R2; "
                            "(...a: infer A3): infer R3 } ? [A1, R1] | [A2, R2] | [A3, R3] : never;")
          << QStringLiteral("type Overload<T, N extends number> = Extract<Signatures<T>, [{ length: N }, unknown]>;");
    for (const Entry &entry : entries) {
        if (!entry.callable)
            continue;
        const ScriptType *result = scriptTypeOf(entry.returnType);
        lines << QStringLiteral("// %1 %2").arg(kindName(entry.kind), entry.signature());
        if (entry.kind == Kind::Property) {
            lines << QStringLiteral("export type P%1 = Is<Within<External[\"%2\"], %3>>;")
                         .arg(entry.index)
                         .arg(entry.name, QLatin1String(result->typeScript));
            if (entry.writable)
                lines << QStringLiteral("window.external.%1 = window.external.%1;").arg(entry.name);
            continue;
        }
        QStringList parameters;
        for (const QString &type : entry.parameterTypes)
            parameters << QLatin1String(scriptTypeOf(type)->typeScript);
        const QString overload = QStringLiteral("Overload<External[\"%1\"], %2>").arg(entry.name).arg(parameters.size());
        lines << QStringLiteral("export type A%1 = Is<Within<%2[0], [%3]>>;")
                     .arg(entry.index)
                     .arg(overload, parameters.join(QLatin1String(", ")));
        lines << QStringLiteral("export type R%1 = Is<Within<%2[1], %3>>;")
                     .arg(entry.index)
                     .arg(overload, QLatin1String(entry.kind == Kind::Signal ? "void" : result->typeScript));
        if (entry.kind == Kind::Signal)
            lines << QStringLiteral("export type S%1 = Is<Within<External[\"%2\"], { connect: Function; disconnect: Function }>>;")
                         .arg(entry.index)
                         .arg(entry.name);
    }
    lines << QString();
    return lines.join(QLatin1Char('\n'));
}

int usage()
{
    std::fprintf(stderr, "usage: bridgereference --check|--write BRIDGE_MD EXTERNAL_D_TS\n"
                         "       bridgereference --ts-check OUT_TS\n");
    return 2;
}

void report(const QStringList &problems)
{
    for (const QString &problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QVector<Entry> entries = bridgeEntries();
    const QStringList untyped = untypedEntries(entries);

    if (args.size() == 2 && args.at(0) == QLatin1String("--ts-check")) {
        if (!untyped.isEmpty()) {
            report(untyped);
            return 1;
        }
        if (!writeText(args.at(1), typeScriptCheck(entries))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(1)));
            return 1;
        }
        return 0;
    }
    if (args.size() != 3 || (args.at(0) != QLatin1String("--check") && args.at(0) != QLatin1String("--write")))
        return usage();
    const bool write = args.at(0) == QLatin1String("--write");

    struct Target
    {
        QString path;
        const char *begin;
        const char *end;
        QString block;
        QString text;
    };
    Target targets[] = {
        {args.at(1), markdownBegin, markdownEnd, markdownBlock(entries), QString()},
        {args.at(2), declarationsBegin, declarationsEnd, declarationsBlock(entries), QString()},
    };

    QStringList problems = untyped;
    for (Target &target : targets) {
        if (!readText(target.path, &target.text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(target.path));
            return 1;
        }
        const Block block = findBlock(target.text, target.begin, target.end);
        if (block.from < 0) {
            problems << QStringLiteral("%1: needs one generated block from the line\n  %2\nto the line\n  %3")
                            .arg(target.path, QLatin1String(target.begin), QLatin1String(target.end));
            continue;
        }
        const QString current = target.text.mid(block.from, block.to - block.from);
        if (current == target.block)
            continue;
        if (write) {
            target.text.replace(block.from, block.to - block.from, target.block);
            if (!writeText(target.path, target.text)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(target.path));
                return 1;
            }
            std::printf("rewrote the entry list of %s\n", qPrintable(target.path));
        } else {
            problems << QStringLiteral("%1: the entry list does not match the bridge; it should read:\n%2\n"
                                       "(write it with: cmake --build build --target bridge-reference)")
                            .arg(target.path, target.block);
        }
    }
    problems << checkHeadings(entries, targets[0].text) << checkDeclarations(entries, targets[1].text);

    if (!problems.isEmpty()) {
        report(problems);
        std::fprintf(stderr, "%d problem(s): document every entry of the bridge that a page can reach\n",
                     int(problems.size()));
        return 1;
    }
    int callable = 0;
    for (const Entry &entry : entries)
        callable += entry.callable ? 1 : 0;
    std::printf("bridge.md and external.d.ts show all %d entries a page can reach\n", callable);
    return 0;
}
