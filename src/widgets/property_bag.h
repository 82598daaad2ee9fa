#pragma once
// The property store of the program's own controls: named values written with a default
// (a value equal to its default is not stored) and read back with a default.

#include <QString>
#include <QVariant>
#include <map>

namespace widgets {

class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const {
        auto it = values_.find(name);
        return it == values_.end() ? defaultValue : it->second;
    }
    void WriteProperty(const QString& name, const QVariant& value,
                       const QVariant& defaultValue = {}) {
        if (defaultValue.isValid() && value == defaultValue)
            values_.erase(name);
        else
            values_[name] = value;
    }
    bool contains(const QString& name) const { return values_.count(name) != 0; }
    bool empty() const { return values_.empty(); }

private:
    std::map<QString, QVariant> values_;
};

}  // namespace widgets
