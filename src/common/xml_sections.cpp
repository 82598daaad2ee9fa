#include "common/xml_sections.h"

#include <QXmlStreamReader>

namespace common {

namespace {
// Characters a single entity may expand into. Documents that declare entities of their
// own are refused outright, so this only backs that rule up.
constexpr int kEntityExpansionLimit = 1024;
}  // namespace

bool readXmlSections(const QByteArray& data, std::initializer_list<std::pair<QStringView, XmlSection*>> sections) {
    QXmlStreamReader xml(data);
    xml.setNamespaceProcessing(false);
    xml.setEntityExpansionLimit(kEntityExpansionLimit);
    int depth = 0;
    XmlSection* current = nullptr;  // the section whose children are being read
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                if (!xml.entityDeclarations().isEmpty()) return false;
                break;
            case QXmlStreamReader::StartElement: {
                ++depth;
                const QStringView name = xml.qualifiedName();
                if (depth == 2) {
                    current = nullptr;
                    for (const auto& [wanted, section] : sections) {
                        if (name != wanted || section->present) continue;
                        section->present = true;
                        section->attrs = xml.attributes();
                        current = section;
                        break;
                    }
                } else if (depth == 3 && current && !current->children.contains(name.toString())) {
                    current->children.insert(name.toString(), xml.attributes());
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                if (depth == 2) current = nullptr;
                --depth;
                break;
            default:
                break;
        }
    }
    return !xml.hasError();
}

}  // namespace common
