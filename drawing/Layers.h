#pragma once
// Layers of a drawing. TLayers holds the layers in order, the index of the
// active one and the index of object names, which are unique in the whole
// drawing; every change of a layer's objects goes through TLayers so that the
// names stay unique.
#include "drawing/Objects.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorel::drawing {

class TLayer {
public:
    const std::string& name() const { return name_; } // UTF-8
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    bool secondFlag() const { return secondFlag_; }
    bool editable() const { return editable_; }
    // Both flags are handed to every object of the layer.
    void setSecondFlag(bool on);
    void setEditable(bool on);
    float unitFactor() const { return unitFactor_; }
    void setUnitFactor(float f);
    // Further layer settings kept unchanged from the file.
    std::array<std::uint8_t, 36>& extra() { return extra_; }
    const std::array<std::uint8_t, 36>& extra() const { return extra_; }

    std::size_t size() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    // Objects in drawing order.
    const std::vector<std::unique_ptr<TUGObject>>& objects() const { return objects_; }
    TUGObject& object(std::size_t i) { return *objects_.at(i); }
    const TUGObject& object(std::size_t i) const { return *objects_.at(i); }

private:
    friend class TLayers;
    std::string name_;
    bool visible_ = true;
    bool secondFlag_ = true;
    bool editable_ = true;
    float unitFactor_ = kDefaultUnitFactor;
    std::array<std::uint8_t, 36> extra_{};
    std::vector<std::unique_ptr<TUGObject>> objects_;
};

class TLayers {
public:
    TLayers() = default;
    TLayers(const TLayers&) = delete;
    TLayers& operator=(const TLayers&) = delete;

    int count() const { return static_cast<int>(layers_.size()); }
    TLayer& layer(int i) { return *layers_.at(static_cast<std::size_t>(i)); }
    const TLayer& layer(int i) const { return *layers_.at(static_cast<std::size_t>(i)); }
    // -1 when there is no layer.
    int activeIndex() const { return active_; }
    void setActiveIndex(int i);
    TLayer* activeLayer();
    const TLayer* activeLayer() const;

    // Adds a layer at the end; an empty name gives "Layer " + (count + 1).
    TLayer& addLayer(const std::string& name = {});
    void renameLayer(TLayer& layer, const std::string& name);
    // Removes every layer and object.
    void clear();

    // Adds an object at the end of a layer (or at position pos), handing it
    // the layer's flags and unit factor. An empty name gives an automatic
    // one. Returns the object.
    TUGObject& append(TLayer& layer, std::unique_ptr<TUGObject> obj, std::string name = {});
    TUGObject& insert(TLayer& layer, std::size_t pos, std::unique_ptr<TUGObject> obj,
                      std::string name = {});
    // Takes the object out of its layer; it loses its name.
    std::unique_ptr<TUGObject> take(TLayer& layer, std::size_t pos);
    // Takes out, in drawing order, the objects of a layer for which pred is
    // true; they lose their names. One pass over the layer.
    std::vector<std::unique_ptr<TUGObject>>
    extractIf(TLayer& layer, const std::function<bool(const TUGObject&)>& pred);
    // Inserts objects at pos under automatic names; returns how many.
    std::size_t insertAll(TLayer& layer, std::size_t pos,
                          std::vector<std::unique_ptr<TUGObject>> objs);
    // Deletes the objects of a layer for which pred is true; returns how many.
    std::size_t removeIf(TLayer& layer, const std::function<bool(const TUGObject&)>& pred);
    // Gives a loaded object a name: kept as it stands, even when another
    // object holds it already (a file may hold the same name twice).
    void setName(TUGObject& obj, std::string name);

    // The prefix of the kind followed by the smallest number from 1 up that
    // no object of the drawing holds yet.
    std::string autoName(ObjectKind kind);
    bool hasName(const std::string& name);
    // Number of top-level objects in all layers.
    std::size_t objectCount() const;

private:
    void addName(const std::string& name);
    void dropName(const std::string& name);
    // The index is built when first needed after the layers were cleared, so
    // loading a large file does not pay for it.
    void ensureNames();

    std::vector<std::unique_ptr<TLayer>> layers_;
    int active_ = -1;
    bool namesValid_ = true;
    std::unordered_map<std::string, std::uint32_t> names_; // name -> objects holding it
    // Per prefix: a number below which every automatic name is taken.
    std::map<std::string, std::uint32_t, std::less<>> firstFree_;
};

} // namespace zorel::drawing
