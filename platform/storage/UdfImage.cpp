#include "platform/storage/UdfImage.h"

namespace asstorage {

uint64_t udfImageBlocks(const std::vector<UdfFile> &) { return 0; }

burn::burn_source *createUdfSource(const std::string &, const std::vector<UdfFile> &) { return nullptr; }

}  // namespace asstorage
