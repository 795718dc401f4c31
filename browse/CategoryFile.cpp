#include "browse/CategoryFile.h"

#include "platform/text/GbkCodec.h"

#include <QFile>

#include <vector>

namespace {

bool isIndent(char byte) {
    return byte == '\t' || byte == ' ';
}

bool isLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

// TAB, space, CR and LF are single bytes in GBK and never the second byte of a character,
// so the text can be cut into lines and indentation before it is decoded.
CategoryLine makeLine(const char* data, qsizetype size) {
    qsizetype indent = 0;
    while (indent < size && isIndent(data[indent])) {
        ++indent;
    }
    return CategoryLine{static_cast<int>(indent), gbk::decode(data + indent, size - indent)};
}

void addLeafTexts(const CategoryNode& node, QStringList& leaves) {
    if (node.children.isEmpty()) {
        leaves.append(node.text);
        return;
    }
    for (const CategoryNode& child : node.children) {
        addLeafTexts(child, leaves);
    }
}

} // namespace

QList<CategoryLine> splitCategoryText(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    const qsizetype end = nul < 0 ? bytes.size() : nul;
    const char* data = bytes.constData();

    QList<CategoryLine> lines;
    qsizetype start = 0;
    while (start < end) {
        qsizetype stop = start;
        while (stop < end && !isLineEnd(data[stop])) {
            ++stop;
        }
        lines.append(makeLine(data + start, stop - start));
        const bool crLf = stop + 1 < end && data[stop] == '\r' && data[stop + 1] == '\n';
        start = stop + (crLf ? 2 : 1);
    }
    return lines;
}

QList<CategoryLine> readCategoryFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw CategoryFileError(
            QStringLiteral("无法打开分类文件“%1”：%2").arg(path, file.errorString()).toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw CategoryFileError(
            QStringLiteral("无法读取分类文件“%1”：%2").arg(path, file.errorString()).toStdString());
    }
    return splitCategoryText(bytes);
}

CategoryTree buildCategoryTree(const QList<CategoryLine>& lines) {
    CategoryTree tree;
    // path[d] is the previous entry's ancestor at depth d; its last element is the
    // previous entry itself. Entries are appended as last children, so their places stay
    // valid while only later siblings' subtrees grow.
    std::vector<QList<CategoryNode>*> siblings; // siblings[d]: the list holding path[d]
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const CategoryLine& line = lines[i];
        int newDepth = 0;
        if (!siblings.empty()) {
            const auto previousDepth = static_cast<int>(siblings.size()) - 1;
            if (line.level > previousDepth + 1) {
                tree.error = QStringLiteral("分类文件第%1行的层次%2无效：“%3”")
                                 .arg(i + 1)
                                 .arg(line.level)
                                 .arg(line.text);
                return tree;
            }
            newDepth = line.level;
        }
        QList<CategoryNode>* list =
            newDepth == 0 ? &tree.roots : &siblings[std::size_t(newDepth - 1)]->last().children;
        siblings.resize(std::size_t(newDepth));
        list->append(CategoryNode{line.text, {}});
        siblings.push_back(list);
    }
    return tree;
}

QStringList leafTexts(const CategoryTree& tree) {
    QStringList leaves;
    for (const CategoryNode& node : tree.roots) {
        addLeafTexts(node, leaves);
    }
    return leaves;
}
