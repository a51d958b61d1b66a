<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>ErrorText</name>
    <message>
        <source>The table file &quot;%1&quot; does not exist.</source>
        <translation>Plik tabeli „%1” nie istnieje.</translation>
    </message>
    <message>
        <source>The table file &quot;%1&quot; cannot be read.</source>
        <translation>Nie można odczytać pliku tabeli „%1”.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>„%1” nie jest zwykłym plikiem.</translation>
    </message>
    <message>
        <source>The file is not a Paradox table.</source>
        <translation>Plik nie jest tabelą Paradoxu.</translation>
    </message>
    <message>
        <source>This program does not read tables of this kind.</source>
        <translation>Ten program nie odczytuje tabel tego rodzaju.</translation>
    </message>
    <message>
        <source>The table file is damaged.</source>
        <translation>Plik tabeli jest uszkodzony.</translation>
    </message>
    <message>
        <source>The table file was cut short while it was being read.</source>
        <translation>Plik tabeli został skrócony w trakcie odczytu.</translation>
    </message>
    <message>
        <source>The table file was changed after it was opened.</source>
        <translation>Plik tabeli zmienił się po otwarciu.</translation>
    </message>
    <message>
        <source>The password does not open the table.</source>
        <translation>Hasło nie otwiera tabeli.</translation>
    </message>
    <message>
        <source>The table has no field %1.</source>
        <translation>Tabela nie ma pola %1.</translation>
    </message>
    <message>
        <source>The field %1 of the table does not hold text.</source>
        <translation>Pole %1 tabeli nie zawiera tekstu.</translation>
    </message>
    <message>
        <source>The table&apos;s definition is not valid.</source>
        <translation>Definicja tabeli jest nieprawidłowa.</translation>
    </message>
    <message>
        <source>There are too many entries for one table.</source>
        <translation>Wpisów jest za dużo na jedną tabelę.</translation>
    </message>
    <message>
        <source>A value is too long for the field %1.</source>
        <translation>Wartość jest za długa dla pola %1.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written.</source>
        <translation>Nie można zapisać pliku „%1”.</translation>
    </message>
    <message>
        <source>There is not enough memory.</source>
        <translation>Brakuje pamięci.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Wystąpił nieznany błąd.</translation>
    </message>
</context>
<context>
    <name>PasswordDialog</name>
    <message>
        <source>Table %1 is encrypted.</source>
        <translation>Tabela %1 jest zaszyfrowana.</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Hasło:</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Cofnij</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Przywróć</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>W&amp;ytnij</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiuj</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Wk&amp;lej</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Zaznacz wszystko</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>RequireDisplay</name>
    <message>
        <source>no graphical display (DISPLAY or WAYLAND_DISPLAY is not set)</source>
        <translation>brak ekranu graficznego (nie ustawiono DISPLAY ani WAYLAND_DISPLAY)</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Characters that cannot be searched for were left out: %1</source>
        <translation>Pominięto znaki, których nie można wyszukać: %1</translation>
    </message>
</context>
</TS>
