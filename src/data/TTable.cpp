#include "TTable.h"

#include "ErrorReport.h"
#include "TDataSource.h"
#include "TSession.h"
#include "paradox/Error.h"
#include "paradox/Table.h"
#include "text/CodePage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <utility>

struct TTable::RecordBuffer
{
    std::int64_t position = -1;
    std::uint64_t read = 0;          // counts the records read into this buffer
    std::vector<std::string> values; // one per field; calculated ones blank until calculated
    // The read in which each stored value came from the engine: a value is loaded when this
    // equals `read`, so that a new read invalidates them all without touching them.
    std::vector<std::uint64_t> loadedIn;
    bool calculated = false; // a calculated value has been written since they were last blanked
};

namespace {

// Sets a variable for the length of a scope, also when the scope is left by an exception.
template <typename T> class ScopedValue
{
public:
    ScopedValue(T& slot, T value) : slot_(slot), saved_(slot) { slot_ = value; }
    ~ScopedValue() { slot_ = saved_; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& slot_;
    T saved_;
};

bool HasParadoxExtension(const std::string& name)
{
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".db";
}
} // namespace

TTable::TTable(TSession& session) : session_(session) {}
TTable::TTable() : TTable(Session) {}
TTable::~TTable()
{
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->SetDataSet(nullptr);
    for (TStringField* field : fields_)
        field->TableGone();
}

int TTable::AddField(TStringField* field)
{
    if (active_)
        throw std::logic_error("Cannot add a field to an open table");
    fields_.push_back(field);
    return static_cast<int>(fields_.size()) - 1;
}

// A field that goes while the table is open takes its place in every held record with it.
void TTable::RemoveField(TStringField* field)
{
    const auto at = std::find(fields_.begin(), fields_.end(), field);
    if (at == fields_.end())
        return;
    const auto index = at - fields_.begin();
    fields_.erase(at);
    for (auto later = fields_.begin() + index; later != fields_.end(); ++later)
        (*later)->index_ -= 1;
    if (!active_)
        return;
    engineFields_.erase(engineFields_.begin() + index);
    auto drop = [index](RecordBuffer& buffer) {
        buffer.values.erase(buffer.values.begin() + index);
        buffer.loadedIn.erase(buffer.loadedIn.begin() + index);
    };
    drop(*scratch_);
    for (const auto& buffer : buffers_)
        drop(*buffer);
}

TStringField* TTable::FindField(const std::string& name) const
{
    for (TStringField* field : fields_)
        if (field->FieldName() == name)
            return field;
    return nullptr;
}

TTable::RecordBuffer* TTable::ActiveBuffer() const
{
    if (override_)
        return override_;
    return bufferCount_ > 0 ? buffers_[activeRecord_].get() : nullptr;
}

std::string_view TTable::ReadField(const TStringField& field)
{
    if (!override_)
        MakePendingMove();
    RecordBuffer* buffer = ActiveBuffer();
    if (!active_ || !buffer)
        return {};
    const int i = field.Index();
    if (field.Calculated() || buffer->loadedIn[i] == buffer->read)
        return buffer->values[i];
    const std::string_view stored = StoredBytes(*buffer, i);
    // The record under test is read in place when its text needs no conversion. Held records
    // keep a copy: the engine's bytes last only until it reads the same field again.
    if (passThrough_ && buffer == scratch_.get())
        return stored;
    return Keep(*buffer, i, stored);
}

std::string_view TTable::StoredBytes(const RecordBuffer& buffer, int field) const
{
    const auto record = static_cast<std::uint32_t>(buffer.position);
    // The filter reads its fields of every record in table order: the engine keeps them at hand
    // for the next search.
    return filtering_ ? engine_->ScanAlpha(record, engineFields_[field])
                      : engine_->AlphaBytes(record, engineFields_[field]);
}

std::string_view TTable::Keep(RecordBuffer& buffer, int field, std::string_view stored)
{
    std::string& value = buffer.values[field];
    value.assign(stored);
    if (recode_)
        for (char& c : value)
            c = static_cast<char>((*recode_)[static_cast<unsigned char>(c)]);
    buffer.loadedIn[field] = buffer.read;
    return value;
}

void TTable::WriteField(const TStringField& field, std::string_view value)
{
    if (!field.Calculated())
        throw std::runtime_error("Cannot modify a read-only table");
    RecordBuffer* buffer = ActiveBuffer();
    if (!active_ || !buffer)
        throw std::runtime_error("Table has no current record");
    buffer->values[field.Index()].assign(
        value.substr(0, static_cast<std::size_t>(std::max(field.Size(), 0))));
    buffer->calculated = true;
}

void TTable::Open()
{
    if (active_)
        return;
    try {
        OpenEngine();
        BindFields();
    } catch (...) {
        engine_.reset();
        throw;
    }
    active_ = true;
    scratch_ = NewBuffer();
    // From here on the table is open: an error while the first records are read leaves it so.
    ReadFromStart();
    Notify(TDataEvent::Opened);
}

void TTable::Close()
{
    if (!active_)
        return;
    active_ = false;
    engine_.reset();
    scratch_.reset();
    buffers_.clear();
    bufferCount_ = activeRecord_ = 0;
    firstMatch_ = lastMatch_ = -1;
    pendingMove_ = PendingMove::None;
    eof_ = bof_ = true;
    Notify(TDataEvent::DataSetChanged);
}

bool TTable::FileChanged() const
{
    return engine_ && engine_->FileChanged();
}

void TTable::OpenEngine()
{
    if (!HasParadoxExtension(TableName))
        throw paradox::Error(paradox::Fault::NotATable, "Unknown table type: " + TableName);
    const std::filesystem::path path = DatabaseName.empty() ? std::filesystem::path(TableName)
                                                            : std::filesystem::path(DatabaseName) / TableName;
    auto table = std::make_unique<paradox::Table>(path);
    if (table->encrypted()) {
        for (;;) {
            const auto& passwords = session_.Passwords();
            auto fits = std::find_if(passwords.begin(), passwords.end(),
                                     [&table](const std::string& p) { return table->Accepts(p); });
            if (fits != passwords.end()) {
                table->Unlock(*fits);
                break;
            }
            auto typed = session_.PromptPassword(TableName);
            if (!typed)
                throw paradox::Error(paradox::Fault::WrongPassword,
                                     "Invalid password for table " + TableName);
            session_.AddPassword(*typed);
        }
    } else {
        table->Unlock({});
    }
    table->KeepScanned(!ReadsOnce);
    passThrough_ = text::IsPassThrough(table->header().codePage);
    recode_ = text::RecodeToCp1250(table->header().codePage);
    engine_ = std::move(table);
}

void TTable::BindFields()
{
    engineFields_.assign(fields_.size(), -1);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const TStringField& field = *fields_[i];
        if (field.Calculated())
            continue;
        const int index = engine_->FieldIndex(field.FieldName());
        if (index < 0)
            throw paradox::Error(paradox::Fault::NoSuchField, "Field '" + field.FieldName() + "' not found",
                                 field.FieldName());
        if (engine_->header().fields[static_cast<std::size_t>(index)].type != paradox::kAlpha)
            throw paradox::Error(paradox::Fault::NotATextField,
                                 "Field '" + field.FieldName() + "' is not a character field",
                                 field.FieldName());
        engineFields_[i] = index;
    }
}

std::unique_ptr<TTable::RecordBuffer> TTable::NewBuffer() const
{
    auto buffer = std::make_unique<RecordBuffer>();
    buffer->values.resize(fields_.size());
    buffer->loadedIn.resize(fields_.size());
    return buffer;
}

void TTable::SetFiltered(bool filtered)
{
    filtered_ = filtered;
    if (!active_)
        return;
    if (ControlsFollowMoves())
        First();
    else
        pendingMove_ = PendingMove::ToFirst;
}

void TTable::MakePendingMove()
{
    if (pendingMove_ == PendingMove::None)
        return;
    pendingMove_ = PendingMove::None;
    ReadFromStart();
}

void TTable::DisableControls()
{
    ++disableCount_;
}

void TTable::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && active_) {
        MakePendingMove();
        Notify(TDataEvent::DataSetChanged);
    }
}

void TTable::CheckActive() const
{
    if (!active_)
        throw std::runtime_error("Cannot perform this operation on a closed table");
}

void TTable::First()
{
    CheckActive();
    pendingMove_ = PendingMove::None;
    ReadFromStart();
    Notify(TDataEvent::DataSetChanged);
}

void TTable::Last()
{
    CheckActive();
    pendingMove_ = PendingMove::None;
    bufferCount_ = 0;
    activeRecord_ = 0;
    eof_ = bof_ = true;
    const std::int64_t last = Fetch(RecordTotal() - 1, -1);
    if (last >= 0) {
        Hold(0);
        bufferCount_ = 1;
        lastMatch_ = last;
        bof_ = false;
        while (bufferCount_ < WantedBuffers() && StepBackwardIntoWindow())
            ;
        activeRecord_ = bufferCount_ - 1;
    }
    Notify(TDataEvent::DataSetChanged);
}

void TTable::Next()
{
    CheckActive();
    MakePendingMove();
    if (StepForward())
        Notify(TDataEvent::RecordMoved);
}

void TTable::Prior()
{
    CheckActive();
    MakePendingMove();
    if (StepBackward())
        Notify(TDataEvent::RecordMoved);
}

int TTable::MoveBy(int distance)
{
    CheckActive();
    MakePendingMove();
    int moved = 0;
    while (distance > 0 && StepForward()) {
        --distance;
        ++moved;
    }
    while (distance < 0 && StepBackward()) {
        ++distance;
        --moved;
    }
    if (moved != 0)
        Notify(TDataEvent::RecordMoved);
    return moved;
}

bool TTable::Eof()
{
    MakePendingMove();
    return eof_;
}

bool TTable::Bof()
{
    MakePendingMove();
    return bof_;
}

bool TTable::IsEmpty()
{
    return active_ && RecordCount() == 0;
}

int TTable::RecordCount()
{
    MakePendingMove();
    return bufferCount_;
}

int TTable::ActiveRecord()
{
    MakePendingMove();
    return activeRecord_;
}

bool TTable::AtFirstRecord()
{
    return active_ && RecordCount() > 0 && buffers_[activeRecord_]->position == firstMatch_;
}

bool TTable::AtLastRecord()
{
    return active_ && RecordCount() > 0 && buffers_[activeRecord_]->position == lastMatch_;
}

std::string_view TTable::FieldText(int row, const TStringField& field)
{
    if (!active_ || row < 0 || row >= RecordCount())
        return {};
    ScopedValue<RecordBuffer*> use(override_, buffers_[row].get());
    return ReadField(field);
}

std::int64_t TTable::RecordTotal() const
{
    return engine_ ? engine_->recordCount() : 0;
}

int TTable::WantedBuffers() const
{
    int rows = 1;
    for (const TDataSource* source : sources_)
        rows = std::max(rows, source->RowsWanted());
    return rows;
}

bool TTable::Accepted(std::int64_t position)
{
    RecordBuffer& record = *scratch_;
    record.position = position;
    ++record.read;
    // Rejected records are never calculated, so in a pass that matches little there is
    // nothing to blank.
    if (record.calculated) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i]->Calculated())
                record.values[i].clear();
        record.calculated = false;
    }

    ScopedValue<RecordBuffer*> use(override_, scratch_.get());
    if (filtered_ && OnFilterRecord) {
        bool Accept = true;
        try {
            ScopedValue<bool> inFilter(filtering_, true);
            OnFilterRecord(*this, Accept);
        } catch (...) {
            ReportCurrentException();
        }
        if (!Accept)
            return false;
    }
    if (OnCalcFields)
        OnCalcFields(*this);
    return true;
}

std::int64_t TTable::Fetch(std::int64_t position, int step)
{
    if (FileChanged())
        throw paradox::Error(paradox::Fault::Changed, "the table file has changed since it was opened");
    const std::int64_t total = RecordTotal();
    for (; position >= 0 && position < total; position += step)
        if (Accepted(position))
            return position;
    return -1;
}

void TTable::Hold(int slot)
{
    for (const TStringField* field : fields_) {
        const int i = field->Index();
        if (!field->Calculated() && scratch_->loadedIn[i] != scratch_->read)
            Keep(*scratch_, i, StoredBytes(*scratch_, i));
    }
    while (static_cast<int>(buffers_.size()) <= slot)
        buffers_.push_back(NewBuffer());
    std::swap(buffers_[slot], scratch_);
}

void TTable::ReadFromStart()
{
    bufferCount_ = 0;
    activeRecord_ = 0;
    eof_ = bof_ = true;
    firstMatch_ = lastMatch_ = Fetch(0, +1);
    if (firstMatch_ < 0)
        return;
    Hold(0);
    bufferCount_ = 1;
    lastMatch_ = -1;
    eof_ = false;
    FillForward();
}

void TTable::FillForward()
{
    while (bufferCount_ < WantedBuffers()) {
        if (Fetch(buffers_[bufferCount_ - 1]->position + 1, +1) < 0) {
            lastMatch_ = buffers_[bufferCount_ - 1]->position;
            return;
        }
        Hold(bufferCount_++);
    }
}

bool TTable::StepBackwardIntoWindow()
{
    if (Fetch(buffers_[0]->position - 1, -1) < 0) {
        firstMatch_ = buffers_[0]->position;
        return false;
    }
    // Make room at the front: the last held record drops out when the window is full.
    if (bufferCount_ < WantedBuffers()) {
        Hold(bufferCount_++);
        std::rotate(buffers_.begin(), buffers_.begin() + bufferCount_ - 1, buffers_.begin() + bufferCount_);
    } else {
        std::rotate(buffers_.begin(), buffers_.begin() + bufferCount_ - 1, buffers_.begin() + bufferCount_);
        std::swap(buffers_[0], scratch_);
    }
    return true;
}

bool TTable::StepForward()
{
    if (bufferCount_ == 0) {
        eof_ = true;
        return false;
    }
    if (activeRecord_ < bufferCount_ - 1) {
        ++activeRecord_;
        eof_ = bof_ = false;
        return true;
    }
    if (Fetch(buffers_[bufferCount_ - 1]->position + 1, +1) < 0) {
        eof_ = true;
        lastMatch_ = buffers_[bufferCount_ - 1]->position;
        return false;
    }
    if (bufferCount_ < WantedBuffers()) {
        Hold(bufferCount_++);
    } else {
        std::rotate(buffers_.begin(), buffers_.begin() + 1, buffers_.begin() + bufferCount_);
        std::swap(buffers_[bufferCount_ - 1], scratch_);
    }
    activeRecord_ = bufferCount_ - 1;
    eof_ = bof_ = false;
    return true;
}

bool TTable::StepBackward()
{
    if (bufferCount_ == 0) {
        bof_ = true;
        return false;
    }
    if (activeRecord_ > 0) {
        --activeRecord_;
        eof_ = bof_ = false;
        return true;
    }
    if (!StepBackwardIntoWindow()) {
        bof_ = true;
        return false;
    }
    activeRecord_ = 0;
    eof_ = bof_ = false;
    return true;
}

void TTable::RowsWantedChanged()
{
    if (!active_ || RecordCount() == 0)
        return;
    const int wanted = WantedBuffers();
    if (bufferCount_ < wanted) {
        FillForward();
        while (bufferCount_ < wanted && StepBackwardIntoWindow())
            ++activeRecord_;
    } else if (bufferCount_ > wanted) {
        // Keep the current record held: drop records after it first, then before it.
        const int dropBefore = std::max(0, activeRecord_ + 1 - wanted);
        std::rotate(buffers_.begin(), buffers_.begin() + dropBefore, buffers_.begin() + bufferCount_);
        activeRecord_ -= dropBefore;
        bufferCount_ = wanted;
    }
    Notify(TDataEvent::DataSetChanged);
}

void TTable::AttachDataSource(TDataSource* source)
{
    sources_.push_back(source);
}

void TTable::DetachDataSource(TDataSource* source)
{
    std::erase(sources_, source);
}

void TTable::Notify(TDataEvent event)
{
    if (disableCount_ > 0)
        return;
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->Notify(event);
}
