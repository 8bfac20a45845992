#pragma once

#include "platform/services/store_client.h"
#include "store/stand_in/system_screen.h"

namespace glimmer::store {

/// The stand-in store's question whether to buy.
class PurchaseSheet final : public SystemScreen {
public:
    explicit PurchaseSheet(StoreListing listing) : listing(std::move(listing)) {}

    Widget Layout();

private:
    StoreListing listing;
};

}  // namespace glimmer::store
