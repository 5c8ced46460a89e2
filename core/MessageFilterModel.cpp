#include "core/MessageFilterModel.h"

#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/Language.h"
#include "core/ListUtility.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/Settings.h"

namespace {

// A mask setting as an 8-bit number; a value that does not fit takes the default (every bit:
// all quadrants, all station kinds), never a mask that drops all.
uint8_t StoredMask(SettingKey key)
{
    return static_cast<uint8_t>(GenericUtility().GetWholeNumber(SettingName(key), 0, 255));
}

bool English()
{
    return !Italian();
}

std::string FilterLogText(const std::string& filter)
{
    return (English() ? "Country Filter: " : "Filtro Nazioni: ") + filter;
}

std::string AllCountriesText()
{
    return English() ? "All Country Selected" : "Tutte Selezionate";
}

}  // namespace

MessageFilterModel::MessageFilterModel()
    : mStationTypeMask(StoredMask(SettingKey::StationType)), mQuadrantMask(StoredMask(SettingKey::QuadrantFilter))
{
}

MessageFilterModel::~MessageFilterModel() = default;

MessageFilterModel& MessageFilterModel::Instance()
{
    static MessageFilterModel model;
    return model;
}

uint8_t MessageFilterModel::GetStationType()
{
    return mStationTypeMask;
}

void MessageFilterModel::SetStationType(uint8_t mask)
{
    mStationTypeMask = mask;
    Settings::Store(SettingKey::StationType, runtime::IntegerText(mask));
}

uint8_t MessageFilterModel::GetQudrantFilter()
{
    return mQuadrantMask;
}

void MessageFilterModel::SetQuadrantFilter(uint8_t mask)
{
    mQuadrantMask = mask;
    Settings::Store(SettingKey::QuadrantFilter, runtime::IntegerText(mask));
}

void MessageFilterModel::LoadStoredStationType()
{
    mStationTypeMask = StoredMask(SettingKey::StationType);
}

void MessageFilterModel::LoadStoredQuadrantFilter()
{
    mQuadrantMask = StoredMask(SettingKey::QuadrantFilter);
}

bool MessageFilterModel::CheckCountryList(const std::string& country)
{
    if (country.empty())
        return false;
    const std::string_view wanted = runtime::Trim(country);
    for (const std::string& entry : mCountryList) {
        const std::string_view name = runtime::Trim(entry);
        if (name.empty() || name == wanted || wanted.empty())
            return true;
    }
    return false;
}

void MessageFilterModel::EraseCountryList()
{
    mCountryList.assign(1, std::string());
}

void MessageFilterModel::SetCountryList(const std::vector<std::string>& list)
{
    EraseCountryList();
    if (!list.empty())
        mCountryList = list;
}

void MessageFilterModel::GetCountryList(std::vector<std::string>& list) const
{
    list = mCountryList;
}

void MessageFilterModel::UpdateCountryList(const std::vector<std::string>& selected)
{
    EraseCountryList();
    std::string filter;
    for (size_t i = 0; i < selected.size(); ++i) {
        if (i > 0)
            filter += ", ";
        filter += selected[i];
    }
    if (!selected.empty())
        mCountryList = selected;
    Settings::Store(SettingKey::CountryFilter, filter);
    LogList().Log(FilterLogText(selected.empty() ? AllCountriesText() : filter));
}

void MessageFilterModel::ResetCountryList()
{
    Settings::Store(SettingKey::CountryFilter, "");
    EraseCountryList();
    LogList().Log(FilterLogText(AllCountriesText()));
}

void MessageFilterModel::LoadStoredCountryFilter()
{
    std::string stored = Settings::Text(SettingKey::CountryFilter);
    SetCountryList(ListUtility::FillList(stored));
}

void MessageFilterModel::GetAllCountryList(std::vector<std::string>& list)
{
    list.assign(1, std::string());
    // One connection for the model's lifetime, made again only if the program folder moved.
    const std::string path = DBUtility::DefaultDatabasePath();
    if (!mDb || path != mDbPath) {
        mDb = std::make_unique<DBUtility>();
        mDbPath = path;
        mDb->ConnectDatabase(path);
    }
    Statement query = mDb->Prepare("select distinct Country from MeteoStations order by Country");
    if (!query.IsValid())
        return;
    list.clear();
    while (query.Step()) {
        const std::string_view country = runtime::Trim(query.Text(0));
        if (!country.empty())
            list.emplace_back(country);
        hooks::ProcessPendingEvents();
    }
    if (list.empty())
        list.emplace_back();
}
