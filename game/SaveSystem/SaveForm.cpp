/*
 * Gives four types without a Reflect of their own small form structs that have one, so SaveWriter
 * and SaveReader can treat them like records. Writing fills a form from the object. For the wallet
 * and the stronghold, reading starts the form from the object's current state, lets the reader
 * overwrite the members the text names, and only then hands the result back.
 */
#include "game/SaveSystem/SaveForm.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "game/SaveSystem/SaveReader.h"
#include "game/SaveSystem/SaveWriter.h"
#include "game/Stats/CharacterStats.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Stats/StrongholdStats.h"

namespace game {
namespace {

// Each form below names its members once, for reading and writing alike.

struct GuidForm {
  // A reference, so what the reader stores lands in the caller's guid with no step to copy it
  // back.
  SerializableGuid& guid;

  template <class V>
  void Reflect(V& v) {
    v("Part1", guid.Part1);
    v("Part2", guid.Part2);
    v("Part3", guid.Part3);
    v("Part4", guid.Part4);
  }
};

struct WalletForm {
  SerializableGuid Id;
  int TotalItemLimit;
  int SingleItemLimit;
  ResourceWallet::ItemMap items;

  explicit WalletForm(const ResourceWallet& wallet)
      : Id(wallet.Id()),
        TotalItemLimit(wallet.TotalItemLimit()),
        SingleItemLimit(wallet.SingleItemLimit()),
        items(wallet.GetItems()) {}

  template <class V>
  void Reflect(V& v) {
    v("Id", Id);
    v("TotalItemLimit", TotalItemLimit);
    v("SingleItemLimit", SingleItemLimit);
    v("items", items);
  }
};

struct StrongholdForm {
  int currentLevel;

  template <class V>
  void Reflect(V& v) {
    v("currentLevel", currentLevel);
  }
};

// Names no members: it writes as an empty object, and on reading every key of the text is unknown
// and skipped.
struct CharacterForm {
  template <class V>
  void Reflect(V&) {}
};

}  // namespace

void SaveForm<SerializableGuid>::Write(SaveWriter& out, const SerializableGuid& guid) {
  // The form needs a guid it may modify, which the const argument is not, so it is bound to a
  // local copy.
  SerializableGuid copy = guid;
  out.Write(GuidForm{copy});
}

void SaveForm<SerializableGuid>::Read(SaveReader& in, SerializableGuid& guid) {
  GuidForm form{guid};
  in.Read(form);
}

void SaveForm<ResourceWallet>::Write(SaveWriter& out, const ResourceWallet& wallet) { out.Write(WalletForm(wallet)); }

void SaveForm<ResourceWallet>::Read(SaveReader& in, ResourceWallet& wallet) {
  // Starting from the wallet's own values matters: text naming only TotalItemLimit leaves Id,
  // SingleItemLimit and the entries as they were.
  WalletForm form(wallet);
  in.Read(form);
  try {
    // Reached only once the whole form has been read, so a member of the wrong kind throws before
    // the wallet is touched.
    wallet.RestoreSavedState(form.Id, form.TotalItemLimit, form.SingleItemLimit, std::move(form.items));
  } catch (const std::invalid_argument& e) {
    // The wallet refuses what it could never hold (negative amounts, limits below -1).
    in.Fail(e.what());
  }
}

// SaveReader calls this for a reference that holds nothing yet.
std::shared_ptr<ResourceWallet> SaveForm<ResourceWallet>::Make() { return std::make_shared<ResourceWallet>(); }

void SaveForm<StrongholdStats>::Write(SaveWriter& out, const StrongholdStats& stats) {
  out.Write(StrongholdForm{stats.Level()});
}

void SaveForm<StrongholdStats>::Read(SaveReader& in, StrongholdStats& stats) {
  StrongholdForm form{stats.Level()};
  in.Read(form);
  stats.SetSavedLevel(form.currentLevel);
}

std::shared_ptr<StrongholdStats> SaveForm<StrongholdStats>::Make() { return std::make_shared<StrongholdStats>(); }

void SaveForm<CharacterStats>::Write(SaveWriter& out, const CharacterStats&) { out.Write(CharacterForm{}); }

void SaveForm<CharacterStats>::Read(SaveReader& in, CharacterStats&) {
  CharacterForm form;
  // The read cannot be dropped: it checks that the value is an object and moves the reader past
  // it.
  in.Read(form);
}

std::shared_ptr<CharacterStats> SaveForm<CharacterStats>::Make() { return std::make_shared<CharacterStats>(); }

}  // namespace game
