#pragma once
// The reading of the program's small XML files (the goods catalogue, the jade tasks): the
// root's first child of each wanted name, and below each of those the attributes of the
// first child of every name. The document's declared encoding is honoured (GBK
// included); a document that declares entities is refused, and nothing outside the
// bytes given is ever loaded.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>
#include <initializer_list>
#include <utility>

namespace common {

// An element below the root with the first child of each name below it.
struct XmlSection {
    bool present = false;
    QXmlStreamAttributes attrs;
    QHash<QString, QXmlStreamAttributes> children;
};

// Fills each section with the root's first child of its name. False when the document is
// not well-formed (an empty one included) or declares entities; the sections may then
// hold part of it.
bool readXmlSections(const QByteArray& data, std::initializer_list<std::pair<QStringView, XmlSection*>> sections);

}  // namespace common
