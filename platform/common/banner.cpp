#include "platform/common/banner.h"

namespace platform {

BannerPlaces PlaceBanner(int fieldWidth, int wordWidth, int detailWidth, int lineHeight) {
    BannerPlaces places{};
    places.word = {(fieldWidth - wordWidth) / 2, kBannerTop};
    places.detail = {(fieldWidth - detailWidth) / 2, kBannerTop + lineHeight * kBannerScale + kBannerScale * 2};
    // A shadow one of the text's own pixels off: a scaled pixel for the word.
    places.wordShadow = kBannerScale;
    places.detailShadow = 1;
    return places;
}

}  // namespace platform
