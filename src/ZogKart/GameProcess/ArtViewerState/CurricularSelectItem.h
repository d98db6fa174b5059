// The curriculum selector of the "Hack Curricular" menu: three one-digit
// values (gadget, level, sub-level) shown as "g.l.s" in font 4, centred,
// with the selected column's digit in purple. Left and right move between
// the columns and up and down change the selected value, all wrapping.
#pragma once
#include <vector>

#include "ZogKart/GameProcess/ArtViewerState/DeveloperMenuItem.h"

class CurricularSelectItem : public DeveloperMenuItem {
public:
    static constexpr int kFont = 4;
    static constexpr int32_t kCommand = 100;

    CurricularSelectItem();

    void Render() override;
    // Three lines of font 4.
    int GetHeight() override;
    void ProcessKey(int key) override;

    // The values joined by dots, as drawn ("0.0.1" at first).
    std::string ValueText() const;
    const std::vector<int32_t>& GetValues() const { return mValues; }
    int32_t GetColumn() const { return mColumn; }

private:
    std::vector<int32_t> mValues;
    int32_t mColumn = 2;
};
