<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Więcej informacji: „%1 --help”.</translation>
    </message>
    <message>
        <source>Displays this help and exits.</source>
        <translation>Wyświetla tę pomoc i kończy działanie.</translation>
    </message>
    <message>
        <source>Displays the version and exits.</source>
        <translation>Wyświetla wersję i kończy działanie.</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>nie można pisać na standardowe wyjście</translation>
    </message>
</context>
<context>
    <name>Csv</name>
    <message>
        <source>a quoted field is not closed</source>
        <translation>pole w cudzysłowie nie jest zamknięte</translation>
    </message>
    <message>
        <source>unexpected text after a closing quote</source>
        <translation>nieoczekiwany tekst po zamykającym cudzysłowie</translation>
    </message>
    <message>
        <source>a quote inside an unquoted field</source>
        <translation>cudzysłów wewnątrz pola bez cudzysłowu</translation>
    </message>
</context>
<context>
    <name>DesktopSearch</name>
    <message>
        <source>The desktop search finds nothing: the settings give no table password (TablePassword).</source>
        <translation>Wyszukiwanie na pulpicie nic nie znajduje: ustawienia nie podają hasła tabeli (TablePassword).</translation>
    </message>
    <message>
        <source>The desktop search finds nothing: %1</source>
        <translation>Wyszukiwanie na pulpicie nic nie znajduje: %1</translation>
    </message>
    <message>
        <source>The desktop search stopped: %1</source>
        <translation>Wyszukiwanie na pulpicie przerwane: %1</translation>
    </message>
</context>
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
    <name>InformationOptions</name>
    <message>
        <source>Opens the window of Wertal, a dictionary of Polish idioms. Given TEXT, the window starts
with it in the search box and searches for it as Enter would. Beside the options below,
the program takes the options of every Qt program, such as -platform and -style.</source>
        <translation>Otwiera okno Wertala, słownika polskich idiomów. Z podanym TEKSTEM okno otwiera się
z nim w polu wyszukiwania i wyszukuje go tak, jak Enter. Oprócz poniższych opcji program
przyjmuje opcje każdego programu Qt, takie jak -platform i -style.</translation>
    </message>
</context>
<context>
    <name>Lookup</name>
    <message>
        <source>the search text is not valid UTF-8 (is the terminal set to UTF-8?)</source>
        <translation>szukany tekst nie jest poprawnym UTF-8 (czy terminal jest ustawiony na UTF-8?)</translation>
    </message>
    <message>
        <source>the search text holds a character that Windows-1250 lacks: %1</source>
        <translation>szukany tekst zawiera znak, którego nie ma w Windows-1250: %1</translation>
    </message>
    <message>
        <source>cannot read the password file %1</source>
        <translation>nie można odczytać pliku z hasłem %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a table file</source>
        <translation>„%1” jest folderem, a nie plikiem tabeli</translation>
    </message>
    <message>
        <source>No text was given to search for.</source>
        <translation>Nie podano danych dla wyszukiwania.</translation>
    </message>
    <message>
        <source>The data file could not be opened.</source>
        <translation>Nie udało się otworzyć pliku z danymi.</translation>
    </message>
</context>
<context>
    <name>LookupOptions</name>
    <message>
        <source>Searches the dictionary of Polish idioms as its window does and prints each match as
the idiom, a tab and its meaning, in table order. Exit status: 0 when something matched,
1 when nothing did, 2 on an error.</source>
        <translation>Przeszukuje słownik polskich idiomów tak jak jego okno i wypisuje każde trafienie jako
idiom, tabulator i jego znaczenie, w kolejności tabeli. Kod wyjścia: 0, gdy coś znaleziono,
1, gdy nic, 2 w razie błędu.</translation>
    </message>
    <message>
        <source>Searches the table FILE instead of Plinor.db.</source>
        <translation>Przeszukuje tabelę PLIK zamiast Plinor.db.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>PLIK</translation>
    </message>
    <message>
        <source>Tries the first line of FILE as the table&apos;s password; - reads it from standard input.</source>
        <translation>Próbuje pierwszego wiersza PLIKU jako hasła tabeli; - czyta hasło ze standardowego wejścia.</translation>
    </message>
    <message>
        <source>no search text given</source>
        <translation>nie podano szukanego tekstu</translation>
    </message>
</context>
<context>
    <name>MkTable</name>
    <message>
        <source>line %1: %2</source>
        <translation>wiersz %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1”</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>nie można odczytać %1</translation>
    </message>
    <message>
        <source>%1 is not valid UTF-8</source>
        <translation>%1 nie jest poprawnym UTF-8</translation>
    </message>
    <message>
        <source>%1 holds &quot;%2&quot; (%3), which Windows-1250 lacks</source>
        <translation>%1 zawiera „%2” (%3), którego nie ma w Windows-1250</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>standardowego wejścia</translation>
    </message>
    <message>
        <source>the first line of the password file %1 is empty</source>
        <translation>pierwszy wiersz pliku z hasłem %1 jest pusty</translation>
    </message>
    <message>
        <source>the password</source>
        <translation>hasło</translation>
    </message>
    <message>
        <source>the header row must be exactly &quot;%1,%2&quot;</source>
        <translation>wiersz nagłówka musi brzmieć dokładnie „%1,%2”</translation>
    </message>
    <message>
        <source>%1 is empty</source>
        <translation>%1 jest pusty</translation>
    </message>
    <message>
        <source>expected 2 fields, found %1</source>
        <translation>oczekiwano 2 pól, jest %1</translation>
    </message>
    <message>
        <source>%1 has %2 bytes in Windows-1250, more than its %3</source>
        <translation>%1 ma %2 bajtów w Windows-1250, więcej niż dozwolone %3</translation>
    </message>
    <message>
        <source>Builds a dictionary table OUTPUT.db from the UTF-8 CSV file INPUT.csv, whose header row is Idiom,Znaczenie.</source>
        <translation>Buduje tabelę słownika TABELA.db z pliku CSV w UTF-8 DANE.csv, którego wiersz nagłówka to Idiom,Znaczenie.</translation>
    </message>
    <message>
        <source>Encrypts the table with the first line of FILE; - reads it from standard input.</source>
        <translation>Szyfruje tabelę pierwszym wierszem PLIKU; - czyta hasło ze standardowego wejścia.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>PLIK</translation>
    </message>
    <message>
        <source>INPUT.csv</source>
        <translation>DANE.csv</translation>
    </message>
    <message>
        <source>The dictionary&apos;s entries.</source>
        <translation>Wpisy słownika.</translation>
    </message>
    <message>
        <source>OUTPUT.db</source>
        <translation>TABELA.db</translation>
    </message>
    <message>
        <source>The table to write.</source>
        <translation>Tabela do zapisania.</translation>
    </message>
    <message>
        <source>give the CSV file and the table to write</source>
        <translation>podaj plik CSV i tabelę do zapisania</translation>
    </message>
    <message numerus="yes">
        <source>%n entries written to %1</source>
        <translation>
            <numerusform>Zapisano %n wpis do %1</numerusform>
            <numerusform>Zapisano %n wpisy do %1</numerusform>
            <numerusform>Zapisano %n wpisów do %1</numerusform>
        </translation>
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
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Użycie: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opcje]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opcje:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumenty:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Nieznana opcja „%1”.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Nieznane opcje: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Brak wartości po „%1”.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Nieoczekiwana wartość po „%1”.</translation>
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
    <name>SearchArguments</name>
    <message>
        <source>Finds idioms that hold every word of TEXT as a whole word (the default).</source>
        <translation>Znajduje idiomy, które zawierają każdy wyraz TEKSTU jako cały wyraz (domyślnie).</translation>
    </message>
    <message>
        <source>Finds idioms that hold TEXT as one phrase.</source>
        <translation>Znajduje idiomy, które zawierają TEKST jako jedną frazę.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEKST</translation>
    </message>
    <message>
        <source>The words or the phrase to look for, in quotes or not: the words are joined by single spaces; after --, the text may begin with a dash.</source>
        <translation>Szukane wyrazy lub fraza, w cudzysłowie lub bez: wyrazy są łączone pojedynczymi spacjami; po -- tekst może zaczynać się od minusa.</translation>
    </message>
    <message>
        <source>TEXT...</source>
        <translation>TEKST...</translation>
    </message>
    <message>
        <source>[TEXT...]</source>
        <translation>[TEKST...]</translation>
    </message>
    <message>
        <source>give only one of --words and --phrase</source>
        <translation>podaj tylko jedną z opcji --words i --phrase</translation>
    </message>
</context>
<context>
    <name>SearchOptions</name>
    <message>
        <source>Matches words by all their forms: a word of TEXT matches a word of an idiom when the two share a base form in the Polish word-form dictionary (hunspell-pl); words are runs of letters and digits.</source>
        <translation>Dopasowuje wyrazy we wszystkich formach: wyraz TEKSTU pasuje do wyrazu idiomu, gdy oba mają wspólną formę podstawową w polskim słowniku form wyrazów (hunspell-pl); wyrazy to ciągi liter i cyfr.</translation>
    </message>
    <message>
        <source>Takes the Polish letters as their plain Latin letters (ą as a, ł as l, ...).</source>
        <translation>Traktuje polskie litery jak ich łacińskie odpowiedniki bez znaków diakrytycznych (ą jak a, ł jak l, ...).</translation>
    </message>
    <message>
        <source>Finds entries whose meaning matches, too.</source>
        <translation>Znajduje także wpisy, których znaczenie pasuje.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>the setting TablePassword in %1 is a list, not one text: write its value between double quotes</source>
        <translation>ustawienie TablePassword w %1 jest listą, a nie jednym tekstem: zapisz jego wartość w cudzysłowie</translation>
    </message>
    <message>
        <source>the setting TablePassword in %1 is not a text: write its value between double quotes</source>
        <translation>ustawienie TablePassword w %1 nie jest tekstem: zapisz jego wartość w cudzysłowie</translation>
    </message>
    <message>
        <source>the setting TablePassword in %1 holds a character that Windows-1250 lacks</source>
        <translation>ustawienie TablePassword w %1 zawiera znak, którego nie ma w Windows-1250</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>Searches for the text selected in any program: the X11 primary selection, or the clipboard where there is none.</source>
        <translation>Wyszukuje tekst zaznaczony w dowolnym programie: zaznaczenie główne X11 albo schowek, gdy go nie ma.</translation>
    </message>
    <message>
        <source>give TEXT or --selection, not both</source>
        <translation>podaj TEKST albo --selection, nie oba</translation>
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
<context>
    <name>TerminalPrompt</name>
    <message>
        <source>Wrong password for %1.</source>
        <translation>Błędne hasło do %1.</translation>
    </message>
    <message>
        <source>Enter password for %1: </source>
        <translation>Podaj hasło do %1: </translation>
    </message>
</context>
<context>
    <name>WordForms</name>
    <message>
        <source>The word-form dictionary %1 is missing: install the package hunspell-pl.</source>
        <translation>Brak słownika form wyrazów %1: zainstaluj pakiet hunspell-pl.</translation>
    </message>
</context>
</TS>
