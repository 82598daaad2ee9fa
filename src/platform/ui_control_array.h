#pragma once
// Control arrays: member 0 from the design, further members loaded as copies of it.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/ui_control.h"
#include "platform/ui_element.h"
#include "platform/ui_surface.h"

namespace platform::ui {

// Raises the run-time error for member i of the control array `name`, which is not loaded.
[[noreturn]] void failMissingMember(const QString& name, int i);

// A control array: member 0 is designed; a loaded member copies member 0 (container,
// picture, size, font, colours, stretch, pointer, tooltip), starts hidden and stands in
// the drawing order directly in front of member 0. Member i is named "Name(i)"; reading
// a member that is not loaded raises the run-time error.
template <class T>
class ControlArray {
public:
    ControlArray(Surface* container, const QString& name) : name_(name) {
        place(0, std::make_unique<T>(container, indexedName(name, 0)));
    }
    // Member 0 made by the caller, for a control whose constructor needs more than its
    // container and name; it is named indexedName(name, 0).
    ControlArray(const QString& name, std::unique_ptr<T> first) : name_(name) { place(0, std::move(first)); }
    const QString& name() const { return name_; }
    T& operator[](int i) { return member(i); }
    const T& operator[](int i) const { return member(i); }
    T& operator()(int i) { return member(i); }
    const T& operator()(int i) const { return member(i); }
    bool isLoaded(int i) const { return find(i) != nullptr; }
    // Loading a member that is already loaded is an error in the original; here it
    // leaves the member as it is and returns it. A negative index is the run-time error.
    T& load(int i) {
        if (T* loaded = find(i)) return *loaded;
        if (i < 0) failMissingMember(name_, i);
        const T& first = *members_.at(0);
        auto copy = first.loadCopy(indexedName(name_, i));
        T& ref = place(i, std::move(copy));
        if constexpr (std::is_base_of_v<Element, T>) {
            if (Surface* c = ref.container(); c && c == first.container()) c->stackAbove(&ref, &first);
        }
        if (bind_) bind_(ref, i);
        return ref;
    }
    // The array's events: `bind` gives each member its handlers (with its index), the
    // loaded members now and every member loaded later.
    void bindMembers(std::function<void(T&, int)> bind) {
        bind_ = std::move(bind);
        for (auto& [i, m] : members_) bind_(*m, i);
    }
    void unload(int i) {
        if (i == 0) return;
        members_.erase(i);
        if (i < static_cast<int>(byIndex_.size())) byIndex_[static_cast<size_t>(i)] = nullptr;
    }
    int ubound() const { return members_.rbegin()->first; }
    size_t count() const { return members_.size(); }

private:
    // Members up to this index are also found by position: the arrays read their members
    // by index all the time (a table reset walks the 136 tile sprites several times).
    static constexpr int kByIndex = 1024;
    T* find(int i) const {
        if (i >= 0 && i < kByIndex)
            return i < static_cast<int>(byIndex_.size()) ? byIndex_[static_cast<size_t>(i)] : nullptr;
        auto it = members_.find(i);
        return it == members_.end() ? nullptr : it->second.get();
    }
    T& member(int i) const {
        T* m = find(i);
        if (!m) failMissingMember(name_, i);
        return *m;
    }
    T& place(int i, std::unique_ptr<T> m) {
        T& ref = *m;
        members_[i] = std::move(m);
        if (i >= 0 && i < kByIndex) {
            if (i >= static_cast<int>(byIndex_.size()))
                byIndex_.resize(static_cast<size_t>(i) + 1, nullptr);
            byIndex_[static_cast<size_t>(i)] = &ref;
        }
        return ref;
    }
    QString name_;
    std::map<int, std::unique_ptr<T>> members_;
    std::vector<T*> byIndex_;
    std::function<void(T&, int)> bind_;
};

}  // namespace platform::ui
