#pragma once
// ImportHorseMaster: QRV_UMA.QD2 into 競走馬, with the names of breeders, owners, sires and
// dams found in or added to 生産者, 馬主, 父名 and 母名, whose codes the horse row carries.

#include "import/reader.h"
#include "import/readers/horse_master_record.h"

#include <memory>

namespace ta::import {

// Writes horse rows while the four name cursors stand on their name indexes; they are back
// on 主キー when it goes, however the file ends.
class HorseMasterStore {
public:
    HorseMasterStore();
    ~HorseMasterStore();
    HorseMasterStore(const HorseMasterStore&) = delete;
    HorseMasterStore& operator=(const HorseMasterStore&) = delete;

    // New name rows are stored before the horse row, in the order breeder, owner, sire,
    // dam's sire, dam, dam's dam. A new horse gets breeding area 228 (the placeholder area,
    // as on the race readers' placeholder horses); an existing one keeps its area.
    void store(const HorseRow& row);

private:
    struct NameTables;
    std::unique_ptr<NameTables> m_names;
};

// The reader of the kind HorseMaster. Records whose horse code is no number and a short last
// record are skipped; the file is read to its end.
ReadResult ImportHorseMaster(const ReaderContext& context);

}  // namespace ta::import
