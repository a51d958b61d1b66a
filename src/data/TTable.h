#pragma once

#include "TStringField.h"
#include "text/CodePage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace paradox {
class Table;
}
class TDataSource;
class TSession;
enum class TDataEvent;

// A read-only table over a Paradox file, seen through an optional record filter.
//
// Records are read on demand, never collected: the table holds only the records that its
// bound views show (its buffers), around the current one. Every record it reads is handed
// to OnFilterRecord while Filtered is on (with Accept preset to true), and every accepted
// record to OnCalcFields. Nothing remembers a filter decision.
class TTable
{
public:
    using FilterRecordEvent = std::function<void(TTable& dataSet, bool& Accept)>;
    using CalcFieldsEvent = std::function<void(TTable& dataSet)>;

    // The session gives the passwords to try and the prompt for one; the default session
    // unless a caller (a test, a tool) brings its own.
    explicit TTable(TSession& session);
    TTable();
    ~TTable();
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // Settings.
    std::string TableName; // looked up in DatabaseName, or the working directory when empty
    std::string DatabaseName;
    // As the window's table is set up; the engine has no other mode.
    bool ReadOnly = true;
    bool Exclusive = false;
    // For a program that reads the table through once, as a lookup from the command line does:
    // the engine then keeps no copy of the idioms for the searches that would follow, whose
    // memory would cost more than it saves.
    bool ReadsOnce = false;
    FilterRecordEvent OnFilterRecord;
    CalcFieldsEvent OnCalcFields;

    const std::vector<TStringField*>& Fields() const { return fields_; }
    TStringField* FindField(const std::string& name) const;

    // Opening: throws on any failure and leaves the table closed, unless the failure came
    // while the first records were read, after the table itself had opened.
    void Open();
    void Close();
    bool Active() const { return active_; }
    // Whether the open table's file has been written over or replaced since it was opened.
    // Reads throw while it is so: what they gave would mix two versions of the file.
    bool FileChanged() const;

    bool Filtered() const { return filtered_; }
    // Switches the record filter on or off and, on an open table, moves to the first record
    // that the filter accepts, as First does. That move is put off while no control would see
    // it (see PendingMove).
    void SetFiltered(bool filtered);

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // The moves. First and Last drop a pending move, since they replace it; the others make it
    // before they move.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);

    // Where the table stands. Each makes a pending move first, so that it reports the position
    // that setting Filtered gave; none is const for that reason.
    bool Eof();
    bool Bof();
    bool IsEmpty();
    // The held records, in table order, for the bound views.
    int RecordCount();
    int ActiveRecord();
    // Whether the current record is the first, or the last, record that the filter accepts.
    bool AtFirstRecord();
    bool AtLastRecord();
    // A field's text in held record `row`.
    std::string_view FieldText(int row, const TStringField& field);

    // Called by data sources.
    void AttachDataSource(TDataSource* source);
    void DetachDataSource(TDataSource* source);
    void RowsWantedChanged();

private:
    friend class TStringField;
    struct RecordBuffer;

    int AddField(TStringField* field);
    void RemoveField(TStringField* field);
    std::string_view ReadField(const TStringField& field);
    std::string_view StoredBytes(const RecordBuffer& buffer, int field) const;
    // Copies a stored value into `buffer`, in Windows-1250.
    std::string_view Keep(RecordBuffer& buffer, int field, std::string_view stored);
    void WriteField(const TStringField& field, std::string_view value);
    RecordBuffer* ActiveBuffer() const;

    void OpenEngine();
    void BindFields();
    void CheckActive() const;
    std::unique_ptr<RecordBuffer> NewBuffer() const;
    std::int64_t RecordTotal() const;
    int WantedBuffers() const;

    // Reads the record at `position` into the scratch buffer; whether the filter accepts it.
    bool Accepted(std::int64_t position);
    // Reads from `position` in the direction of `step` until a record is accepted; its
    // position, or -1. The accepted record is left in the scratch buffer.
    std::int64_t Fetch(std::int64_t position, int step);
    // Moves the scratch buffer into held slot `slot`, with all its stored values read: the
    // views show what was read together, whatever becomes of the file later.
    void Hold(int slot);
    void ReadFromStart();
    void FillForward();
    bool StepBackwardIntoWindow();
    bool StepForward();
    bool StepBackward();
    void Notify(TDataEvent event);
    // Whether the bound controls hear of a move as it happens.
    bool ControlsFollowMoves() const { return disableCount_ == 0 && !sources_.empty(); }
    // Makes the move that setting Filtered put off, if any.
    void MakePendingMove();

    TSession& session_;
    std::vector<TStringField*> fields_;
    std::unique_ptr<paradox::Table> engine_;
    bool passThrough_ = false;              // the table's text is Windows-1250 already
    const text::ByteMap* recode_ = nullptr; // into Windows-1250, unless it passes through
    std::vector<int> engineFields_;         // engine field of every stored field, -1 for calculated ones

    std::vector<std::unique_ptr<RecordBuffer>> buffers_; // held records, [0, bufferCount_) valid
    std::unique_ptr<RecordBuffer> scratch_;              // the record under test
    RecordBuffer* override_ = nullptr;                   // the fields' record during a callback
    int bufferCount_ = 0;
    int activeRecord_ = 0;
    // Where the first and the last accepted record lie, once a read has run into the
    // table's start or end; -1 until then. Only the views' scroll position uses them.
    std::int64_t firstMatch_ = -1;
    std::int64_t lastMatch_ = -1;

    std::vector<TDataSource*> sources_;
    bool active_ = false;
    bool filtered_ = false;
    int disableCount_ = 0;
    // A move that setting Filtered owes and no control has seen yet. A search holds the
    // controls back, sets Filtered and calls First: putting the first move off until something
    // looks at the position lets the table be read once per search, not twice. Only the calls
    // declared above make it (MakePendingMove), or drop it when they replace it.
    enum class PendingMove { None, ToFirst };
    PendingMove pendingMove_ = PendingMove::None;
    bool filtering_ = false; // inside OnFilterRecord
    bool eof_ = true;
    bool bof_ = true;
};
