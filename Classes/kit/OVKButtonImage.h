#pragma once

#include <string_view>

#include "engine/core/Selectors.h"
#include "engine/nodes/MenuItemImage.h"
#include "kit/OVKNodeView.h"

/// An image menu item with the kit's operations. The creators return a new item owned by the
/// autorelease pool (the menu it is put in holds it), or null when the normal image cannot be
/// loaded. The action is a member function of the target taking the sender.
class OVKButtonImage : public OVKNodeView<engine::MenuItemImage> {
public:
    static OVKButtonImage* imageAdd(std::string_view normal, std::string_view selected,
                                    engine::Ref* target, engine::SEL_MenuHandler action);
    static OVKButtonImage* imageAdd(std::string_view normal, std::string_view selected);
    static OVKButtonImage* imageAdd(std::string_view normal, std::string_view selected,
                                    std::string_view disabled);
    static OVKButtonImage* imageAdd(std::string_view normal, std::string_view selected,
                                    std::string_view disabled, engine::Ref* target,
                                    engine::SEL_MenuHandler action);

    /// Replaces the normal image by a new sprite of the file (a missing file changes nothing).
    void changeNormalImage(std::string_view file);
    /// Replaces the pressed image by a new sprite of the file (a missing file changes nothing).
    void changeSelectedImage(std::string_view file);
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }

protected:
    OVKButtonImage() = default;
};
