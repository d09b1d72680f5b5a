/*
 * Keeps a drawing's layers and one index of object names, counted per name, that insertions,
 * removals and renames of objects update. An object entering a layer gets the layer's unit factor
 * and two flags, and an empty name is replaced by autoName, which searches upward from a
 * first-free number kept per prefix. The index is lazy: clear marks it invalid, addName and
 * dropName do nothing while it is invalid, and ensureNames rebuilds it from all layers before
 * hasName or autoName read it. dropName lowers a prefix's first-free number when a name ending in
 * digits is freed.
 */
#include "drawing/Layers.h"

#include <algorithm>
#include <charconv>

namespace zorel::drawing {

// The layer's value is copied into each object, so every object carries the flags itself; insert
// and insertAll give the same values to objects added later.
void TLayer::setSecondFlag(bool on) {
    secondFlag_ = on;
    for (auto& o : objects_) {
        o->setSecondFlag(on);
    }
}

void TLayer::setEditable(bool on) {
    editable_ = on;
    for (auto& o : objects_) {
        o->setEditable(on);
    }
}

void TLayer::setUnitFactor(float f) {
    unitFactor_ = f;
    for (auto& o : objects_) {
        o->setUnitFactor(f);
    }
}

void TLayers::setActiveIndex(int i) {
    // Any index out of range gives -1 rather than being clamped: with two layers, 3 makes no layer
    // active.
    active_ = (i >= 0 && i < count()) ? i : -1;
}

TLayer* TLayers::activeLayer() {
    return active_ >= 0 ? layers_[active_].get() : nullptr;
}

const TLayer* TLayers::activeLayer() const {
    return active_ >= 0 ? layers_[active_].get() : nullptr;
}

TLayer& TLayers::addLayer(const std::string& name) {
    auto l = std::make_unique<TLayer>();
    // The number comes from the count before the push: with two layers, an empty name gives "Layer
    // 3". Layer names are not checked for uniqueness.
    l->name_ = name.empty() ? "Layer " + std::to_string(count() + 1) : name;
    layers_.push_back(std::move(l));
    // Only the first layer added becomes active; later additions leave the active index alone.
    if (active_ < 0) {
        active_ = 0;
    }
    return *layers_.back();
}

void TLayers::renameLayer(TLayer& layer, const std::string& name) {
    layer.name_ = name;
}

void TLayers::clear() {
    layers_.clear();
    active_ = -1;
    names_.clear();
    firstFree_.clear();
    // The index is rebuilt from scratch on first use, so objects loaded after clear are not
    // counted one by one by addName, which does nothing until then.
    namesValid_ = false;
}

void TLayers::ensureNames() {
    if (namesValid_) {
        return;
    }
    // Set before the loop because addName only counts while the index is valid.
    namesValid_ = true;
    names_.clear();
    firstFree_.clear();
    names_.reserve(objectCount());
    for (const auto& l : layers_) {
        for (const auto& o : l->objects_) {
            addName(o->name_);
        }
    }
}

bool TLayers::hasName(const std::string& name) {
    ensureNames();
    return names_.count(name) != 0;
}

TUGObject& TLayers::append(TLayer& layer, std::unique_ptr<TUGObject> obj, std::string name) {
    return insert(layer, layer.objects_.size(), std::move(obj), std::move(name));
}

TUGObject& TLayers::insert(TLayer& layer, std::size_t pos, std::unique_ptr<TUGObject> obj,
                           std::string name) {
    obj->setUnitFactor(layer.unitFactor_);
    obj->setSecondFlag(layer.secondFlag_);
    obj->setEditable(layer.editable_);
    // The automatic name is counted by addName on the next line, so the next autoName call for the
    // same prefix moves past it.
    obj->name_ = name.empty() ? autoName(obj->kind()) : std::move(name);
    addName(obj->name_);
    // A position past the end clamps to the end, so an oversized pos appends.
    pos = std::min(pos, layer.objects_.size());
    auto it = layer.objects_.insert(layer.objects_.begin() + static_cast<std::ptrdiff_t>(pos),
                                    std::move(obj));
    return **it;
}

std::unique_ptr<TUGObject> TLayers::take(TLayer& layer, std::size_t pos) {
    // at throws for pos >= size before the layer or the index changes.
    auto obj = std::move(layer.objects_.at(pos));
    layer.objects_.erase(layer.objects_.begin() + static_cast<std::ptrdiff_t>(pos));
    dropName(obj->name_);
    // The cleared name makes a later insert treat the object as unnamed and give it a fresh
    // automatic name.
    obj->name_.clear();
    return obj;
}

std::vector<std::unique_ptr<TUGObject>>
TLayers::extractIf(TLayer& layer, const std::function<bool(const TUGObject&)>& pred) {
    std::vector<std::unique_ptr<TUGObject>> out;
    // The lambda moves the object out before erase_if drops its emptied slot; the remaining
    // objects keep their order.
    std::erase_if(layer.objects_, [&](std::unique_ptr<TUGObject>& o) {
        if (!pred(*o)) {
            return false;
        }
        dropName(o->name_);
        o->name_.clear();
        out.push_back(std::move(o));
        return true;
    });
    return out;
}

std::size_t TLayers::insertAll(TLayer& layer, std::size_t pos,
                               std::vector<std::unique_ptr<TUGObject>> objs) {
    for (auto& obj : objs) {
        obj->setUnitFactor(layer.unitFactor_);
        obj->setSecondFlag(layer.secondFlag_);
        obj->setEditable(layer.editable_);
        // Any name the object had is replaced; each one is counted before the next is made, so two
        // lines get different numbers, e.g. Line1 and Line2.
        obj->name_ = autoName(obj->kind());
        addName(obj->name_);
    }
    pos = std::min(pos, layer.objects_.size());
    layer.objects_.insert(layer.objects_.begin() + static_cast<std::ptrdiff_t>(pos),
                          std::make_move_iterator(objs.begin()),
                          std::make_move_iterator(objs.end()));
    return objs.size();
}

std::size_t TLayers::removeIf(TLayer& layer, const std::function<bool(const TUGObject&)>& pred) {
    std::size_t before = layer.objects_.size();
    std::erase_if(layer.objects_, [&](const std::unique_ptr<TUGObject>& o) {
        if (!pred(*o)) {
            return false;
        }
        // The removed objects are destroyed by erase_if once their names leave the index.
        dropName(o->name_);
        return true;
    });
    return before - layer.objects_.size();
}

void TLayers::setName(TUGObject& obj, std::string name) {
    // A name another object already holds is counted twice rather than refused.
    dropName(obj.name_);
    obj.name_ = std::move(name);
    addName(obj.name_);
}

std::size_t TLayers::objectCount() const {
    std::size_t n = 0;
    for (const auto& l : layers_) {
        n += l->objects_.size();
    }
    return n;
}

std::string TLayers::autoName(ObjectKind kind) {
    ensureNames();
    std::string prefix = namePrefix(kind);
    // A prefix seen for the first time starts at 1. With Line1 and Line2 held and a start of 1,
    // the loop tries Line1, Line2 and returns Line3, storing 3.
    auto it = firstFree_.try_emplace(prefix, 1).first;
    std::uint32_t n = it->second;
    std::string name;
    for (;; ++n) {
        name = prefix + std::to_string(n);
        if (!names_.count(name)) {
            break;
        }
    }
    it->second = n; // free now; taken once the caller adds the object
    return name;
}

void TLayers::addName(const std::string& name) {
    // Empty names are never counted.
    if (namesValid_ && !name.empty()) {
        ++names_[name];
    }
}

void TLayers::dropName(const std::string& name) {
    if (!namesValid_ || name.empty()) {
        return;
    }
    auto it = names_.find(name);
    if (it == names_.end()) {
        return;
    }
    // A count still above zero means another object holds the same name, so the name stays.
    if (--it->second > 0) {
        return;
    }
    names_.erase(it);
    // A freed automatic name lowers the first free number of its prefix.
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') {
        --digits;
    }
    if (digits == name.size() || digits == 0) {
        return;
    }
    std::uint32_t n = 0;
    auto res = std::from_chars(name.data() + digits, name.data() + name.size(), n);
    // from_chars fails when the number exceeds uint32, and the first-free number then stays.
    if (res.ec != std::errc{}) {
        return;
    }
    auto f = firstFree_.find(std::string_view(name).substr(0, digits));
    // Only prefixes autoName has used have an entry, and 0 is ignored since numbering starts at 1:
    // with Line at 5, freeing Line2 sets it to 2.
    if (f != firstFree_.end() && n >= 1 && n < f->second) {
        f->second = n;
    }
}

} // namespace zorel::drawing
