/*
 * Prices products, records sales and drops them once finished, with a JSON ledger on disk as the
 * only record of sales. Requests load the ledger afresh, and a purchase or a finish changes that
 * copy and writes it back whole. No lock is needed, because the handler runs on the one thread
 * that services share by default; on several threads one sale could overwrite another.
 */
#include "standins/store_server.h"

#include <cmath>

#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/text/currency.h"
#include "standins/stand_ins.h"

namespace glimmer::standins {
namespace {

constexpr int BadRequest = 400, PaymentRequired = 402;

struct Sale {
    std::string account, productId, transactionId;
    GLIMMER_JSON_FIELDS(account, productId, transactionId)
};

// `salesMade` only grows, so finishing a sale does not free its number for a later one.
struct Ledger {
    int salesMade = 0;
    std::vector<Sale> unfinished;
    GLIMMER_JSON_FIELDS(salesMade, unfinished)
};

/// A price as shops write them: 4.99, or 750.
double ShelfPrice(double dollars, const Currency& currency) {
    // With cents, the price is the nearest whole amount less one cent, and at least 0.99: 5.2
    // becomes 5 and then 4.99.
    const double exact = dollars * currency.perDollar;
    if (currency.hasCents) return (std::max(std::round(exact), 1.0) * 100 - 1) / 100;
    // Keeps two leading digits: 748.5 has a step of 10 and gives 750. Below 100 the step stays at
    // 1, so that the price is a whole number.
    const double step = std::max(std::pow(10, std::floor(std::log10(exact)) - 1), 1.0);
    return std::round(exact / step) * step;
}

Json Receipt(const Sale& sale) {
    return Json::Object({{"productId", sale.productId}, {"transactionId", sale.transactionId}});
}

class Store {
public:
    /// A ledger that an older version left readable by all is narrowed.
    Store() { Files::KeepToOwner(ledgerFile); }

    // A body that does not parse gets 400 whatever the path, and a declined purchase leaves the
    // ledger untouched. A `FileError` is not caught here, so the server answers 500.
    Reply operator()(const Request& request) const {
        try {
            const Json body = Json::Parse(request.body);
            if (request.path == "/connect") return Connect(body);
            if (request.path == "/purchase") return request.mode == "decline" ? Reply{PaymentRequired} : Sell(body);
            if (request.path == "/finish") return Finish(body);
            return Reply::NotFound();
        } catch (const JsonError& error) {
            // Only the request's body is read as it comes, so the fault is the caller's.
            return Reply::Of(Json::Object({{"error", error.what()}}), BadRequest);
        }
    }

private:
    Reply Connect(const Json& body) const {
        const Currency& currency = Currency::OfCountry(body["country"].AsString());
        Json listings = Json::Array(), unfinished = Json::Array();
        for (const Json& id : body["products"].Items()) {
            const std::optional<double> dollars = DollarsFor(id);
            if (!dollars) continue;
            const double price = ShelfPrice(*dollars, currency);
            listings.Add(Json::Object({{"id", id},
                                       {"isoCurrencyCode", currency.code},
                                       {"localizedPriceText", currency.PriceText(price)},
                                       {"localizedPrice", price}}));
        }
        for (const Sale& sale : Load().unfinished) {
            if (sale.account == body["account"].AsString()) unfinished.Add(Receipt(sale));
        }
        return Reply::Of(Json::Object({{"listings", listings}, {"unfinished", unfinished}}));
    }

    Reply Sell(const Json& body) const {
        if (!DollarsFor(body["productId"])) return Reply::NotFound();
        Ledger ledger = Load();
        const Sale sale{body["account"].AsString(), body["productId"].AsString(),
                        fmt::format("order-{}", ++ledger.salesMade)};
        ledger.unfinished.push_back(sale);
        // Written before the reply, so that a write that throws gives the caller no receipt.
        Files::Write(ledgerFile, ToJson(ledger), Files::Access::OwnerOnly);
        return Reply::Of(Receipt(sale));
    }

    Reply Finish(const Json& body) const {
        Ledger ledger = Load();
        // Both must match, so one account cannot finish another's sale. An unknown or already
        // finished transaction removes nothing and gets the same answer, so a finish may be
        // repeated.
        std::erase_if(ledger.unfinished, [&](const Sale& sale) {
            return sale.account == body["account"].AsString() && sale.transactionId == body["transactionId"].AsString();
        });
        Files::Write(ledgerFile, ToJson(ledger), Files::Access::OwnerOnly);
        return Reply::Of(Json::Object());
    }

    // Empty for a product that is not in the list, which `Connect` leaves out and `Sell` answers
    // with 404.
    std::optional<double> DollarsFor(const Json& id) const {
        for (const Json& product : priceList["AndroidProducts"].Items()) {
            if (product["productID"] == id) return product["price_USD"].AsDouble();
        }
        return std::nullopt;
    }

    Ledger Load() const {
        const std::optional<std::string> text = Files::TryRead(ledgerFile);
        // Rather no sale than one that writes over the unfinished ones.
        if (!text && Files::Exists(ledgerFile)) throw FileError(ledgerFile.string() + " cannot be read");
        if (!text) return {};
        if (const std::optional<Ledger> ledger = TryFromJson<Ledger>(*text)) return *ledger;
        // `SetAside` runs as an argument of the log call: without this line the next sale would
        // write over the unreadable ledger. Numbering then starts again at order-1.
        Log::Error("Store | Set aside as {}", Files::SetAside(ledgerFile).string());
        return {};
    }

    std::filesystem::path ledgerFile = Paths::UserData() / "stand_in_store.json";
    Json priceList = Json::Parse(Resources::LoadText("InappProducts"));
};

}  // namespace

void ServeStore(StandIns& standIns) {
    standIns.Publish("store.url", standIns.server.ServeHttp("store", Store(), {"decline"}));
}

}  // namespace glimmer::standins
