<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>LoadChartsFile</name>
    <message>
        <source>Charts file %1 not found</source>
        <translation>Файл карт %1 не найден</translation>
    </message>
</context>
<context>
    <name>LoadOrbs</name>
    <message>
        <source>%1 orbs set file not found&#xd;
and will be initialized with default values.</source>
        <translation>Файл набора орбисов %1 не найден&#xd;
и будет создан со значениями по умолчанию.</translation>
    </message>
</context>
<context>
    <name>LoadSystemPrefs</name>
    <message>
        <source>%1 could not be moved into the credential store (%2); it is kept in &quot;%3&quot;</source>
        <translation>%1 не удалось перенести в хранилище паролей (%2); он сохранён в «%3»</translation>
    </message>
    <message>
        <source>%1 could not be read: if it is lost, type it again as %2 of &quot;%3&quot; (the program moves it into the credential store when it ends)</source>
        <translation>%1 не удалось прочитать: если он утерян, введите его заново как %2 в «%3» (программа перенесёт его в хранилище паролей при завершении)</translation>
    </message>
    <message>
        <source>. Passwords kept in the keyring could not be read; they stay stored as they are, and the passwords named here are not asked for again at later starts</source>
        <translation>. Пароли из связки ключей прочитать не удалось; они остаются сохранёнными как есть, а о названных здесь паролях при следующих запусках больше не сообщается</translation>
    </message>
    <message>
        <source>Credentials: no dealer password is stored in the keyring; the default password is used until it is typed again as %1 of &quot;%2&quot;</source>
        <translation>Учётные данные: пароль дилера не хранится в связке ключей; пока он не введён заново как %1 в «%2», используется пароль по умолчанию</translation>
    </message>
    <message>
        <source>Credentials: no mail password is stored in the keyring; type it again as %1 of &quot;%2&quot;</source>
        <translation>Учётные данные: пароль почты не хранится в связке ключей; введите его заново как %1 в «%2»</translation>
    </message>
    <message>
        <source>Credentials: no password is stored for the server &quot;%1&quot;; type it again as %2 of &quot;%3&quot;</source>
        <translation>Учётные данные: пароль сервера «%1» нигде не хранится; введите его заново как %2 в «%3»</translation>
    </message>
    <message>
        <source>GCIPass in section [System]</source>
        <translation>GCIPass в разделе [System]</translation>
    </message>
    <message>
        <source>Password in section [EMail]</source>
        <translation>Password в разделе [EMail]</translation>
    </message>
    <message>
        <source>The dealer password</source>
        <translation>Пароль дилера</translation>
    </message>
    <message>
        <source>The default server &quot;%1&quot; has its default password again</source>
        <translation>Серверу по умолчанию «%1» возвращён пароль по умолчанию</translation>
    </message>
    <message>
        <source>The mail password</source>
        <translation>Пароль почты</translation>
    </message>
    <message>
        <source>The password of the server &quot;%1&quot;</source>
        <translation>Пароль сервера «%1»</translation>
    </message>
    <message>
        <source>the second field of %1 in section [Servers]</source>
        <translation>второе поле %1 в разделе [Servers]</translation>
    </message>
</context>
<context>
    <name>PrintSession</name>
    <message>
        <source>Cannot start printing on &quot;%1&quot;</source>
        <translation>Не удаётся начать печать на «%1»</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;</source>
        <translation>Не удаётся записать файл «%1»</translation>
    </message>
    <message>
        <source>Printing on &quot;%1&quot; failed</source>
        <translation>Печать на «%1» не удалась</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source> Save as </source>
        <translation> Сохранить как </translation>
    </message>
    <message>
        <source> Save charts</source>
        <translation> Сохранить карты</translation>
    </message>
    <message>
        <source> Truncate image </source>
        <translation> Обрезать изображение </translation>
    </message>
    <message>
        <source> folder</source>
        <translation> папку</translation>
    </message>
    <message>
        <source>&lt;&lt; Country</source>
        <translation>&lt;&lt; Страна</translation>
    </message>
    <message>
        <source>ADM1 Filter</source>
        <translation>Фильтр ADM1</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Принимаю</translation>
    </message>
    <message>
        <source>BMP file</source>
        <translation>Файл BMP</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Обе</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Снизу</translation>
    </message>
    <message>
        <source>CC1 Filter</source>
        <translation>Фильтр CC1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot create </source>
        <translation>Не удаётся создать </translation>
    </message>
    <message>
        <source>City</source>
        <translation>Город</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Буфер обмена</translation>
    </message>
    <message>
        <source>Country &gt;&gt;</source>
        <translation>Страна &gt;&gt;</translation>
    </message>
    <message>
        <source>Debugging</source>
        <translation>Отладка</translation>
    </message>
    <message>
        <source>Decline</source>
        <translation>Отказываюсь</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Отказ от ответственности</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Enter the file name after the folder.</source>
        <translation>Введите имя файла после папки.</translation>
    </message>
    <message>
        <source>File path and name without extension</source>
        <translation>Путь и имя файла без расширения</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Первая</translation>
    </message>
    <message>
        <source>GIF file</source>
        <translation>Файл GIF</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Index OFF</source>
        <translation>Без индекса</translation>
    </message>
    <message>
        <source>Index by Length</source>
        <translation>Индекс по долготе</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Roll Back</source>
        <translation>Откатить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save Graphics</source>
        <translation>Сохранение графики</translation>
    </message>
    <message>
        <source>Save text with TTF</source>
        <translation>Сохранить текст со шрифтом TTF</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Вторая</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Time zone and DST editor</source>
        <translation>Редактор часовых поясов и летнего времени</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <source>Transferring the data...</source>
        <translation>Передача данных...</translation>
    </message>
    <message>
        <source>Waiting for update</source>
        <translation>Ожидание обновления</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
</context>
<context>
    <name>QMainWindow</name>
    <message>
        <source>Anonymous mode hides the birth date</source>
        <translation>Анонимный режим скрывает дату рождения</translation>
    </message>
    <message>
        <source>Aspects</source>
        <translation>Аспекты</translation>
    </message>
    <message>
        <source>Click here to turn planet on/off</source>
        <translation>Щёлкните, чтобы включить или выключить планету</translation>
    </message>
    <message>
        <source>Date of the hourly progression; it does not move here</source>
        <translation>Дата часовой прогрессии; здесь она не сдвигается</translation>
    </message>
    <message>
        <source>Date of the ring shown; a wheel of three rings does not move</source>
        <translation>Дата показанного кольца; карта из трёх колец не сдвигается</translation>
    </message>
    <message>
        <source>Erase markers</source>
        <translation>Стереть метки</translation>
    </message>
    <message>
        <source>Event/Natal date</source>
        <translation>Дата события/натала</translation>
    </message>
    <message>
        <source>Moment of the return; a return chart does not move</source>
        <translation>Момент возвращения; карта возвращения не сдвигается</translation>
    </message>
    <message>
        <source>Natal/Transit date</source>
        <translation>Дата натала/транзита</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Положения</translation>
    </message>
    <message>
        <source>Progression/Direction date</source>
        <translation>Дата прогрессии/дирекции</translation>
    </message>
    <message>
        <source>The printer cannot print:&#xd;
</source>
        <translation>Принтер не может печатать:&#xd;
</translation>
    </message>
    <message>
        <source>The work list in %1 was changed by another copy of the program after this copy read it.&#xd;
&#xd;
Save this copy&apos;s list in its place? The other list is kept as %2 and %3.&#xd;
No keeps the other list, and the changes made here to the work list are not saved.</source>
        <translation>Рабочий список в %1 изменён другой копией программы после того, как эта копия его прочла.&#xd;
&#xd;
Сохранить на его месте список этой копии? Другой список сохранится как %2 и %3.&#xd;
«Нет» оставляет другой список, а изменения рабочего списка, сделанные здесь, не сохраняются.</translation>
    </message>
    <message>
        <source>This ayanamsa is not available&#xd;
in current version.</source>
        <translation>Эта айанамса недоступна&#xd;
в текущей версии.</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>English</source>
        <translation>английский</translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Язык: </translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>русский</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Версия </translation>
    </message>
</context>
<context>
    <name>TBradleyWindow</name>
    <message>
        <source>&#xd;
&#xd;
The changes made since it was saved will be lost.</source>
        <translation>&#xd;
&#xd;
Изменения, сделанные после его сохранения, будут потеряны.</translation>
    </message>
    <message>
        <source> Bradley profile?</source>
        <translation> профиль Брэдли?</translation>
    </message>
    <message>
        <source> index: </source>
        <translation> индекс: </translation>
    </message>
    <message>
        <source> loaded</source>
        <translation> загружен</translation>
    </message>
    <message>
        <source> loaded; values it could not read were set to their defaults</source>
        <translation> загружен; значения, которые не удалось прочесть, заменены значениями по умолчанию</translation>
    </message>
    <message>
        <source> saved</source>
        <translation> сохранён</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be the name of a profile: it must not begin with a dot</source>
        <translation>«%1» не может быть именем профиля: оно не должно начинаться с точки</translation>
    </message>
    <message>
        <source>A Bradley profile name must&#xd;
be at least 3 characters length.</source>
        <translation>Имя профиля Брэдли должно&#xd;
содержать не менее 3 символов.</translation>
    </message>
    <message>
        <source>Bradley</source>
        <translation>Брэдли</translation>
    </message>
    <message>
        <source>Bradley profile %1:</source>
        <translation>Профиль Брэдли %1:</translation>
    </message>
    <message>
        <source>Day offset</source>
        <translation>Сдвиг в днях</translation>
    </message>
    <message>
        <source>Do you want to load a&#xd;
</source>
        <translation>Загрузить&#xd;
</translation>
    </message>
    <message>
        <source>Instant redraw</source>
        <translation>Сразу перерисовывать</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Инвертировать</translation>
    </message>
    <message>
        <source>Mar+Ven decl</source>
        <translation>Скл. Мар+Вен</translation>
    </message>
    <message>
        <source>Planetary</source>
        <translation>Планетарный</translation>
    </message>
    <message>
        <source>Planetary Index</source>
        <translation>Планетарный индекс</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Redraw</source>
        <translation>Перерисовать</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>Сохранить профиль</translation>
    </message>
    <message>
        <source>The Bradley Index selected in Graphic Ephemeris.&#xd;
At least one aspect has to be selected.&#xd;
Conjunction is set to the default value.</source>
        <translation>В графической эфемериде выбран индекс Брэдли.&#xd;
Нужно выбрать хотя бы один аспект.&#xd;
Соединению возвращено значение по умолчанию.</translation>
    </message>
    <message>
        <source>The Bradley Index selected in Graphic Ephemeris.&#xd;
At least two planet must have a non-zero weight.&#xd;
Mars and Venus weight set to the default value.</source>
        <translation>В графической эфемериде выбран индекс Брэдли.&#xd;
Хотя бы две планеты должны иметь ненулевой вес.&#xd;
Весам Марса и Венеры возвращены значения по умолчанию.</translation>
    </message>
    <message>
        <source>The Bradley settings require these&#xd;
planets to be turned on in GE:&#xd;
&#xd;
</source>
        <translation>Настройки Брэдли требуют, чтобы&#xd;
в графической эфемериде были включены планеты:&#xd;
&#xd;
</translation>
    </message>
    <message>
        <source>The Planetary Index selected in Graphic Ephemeris.&#xd;
At least one planet must have a non-zero weight.&#xd;
Mars weight set to the default value.</source>
        <translation>В графической эфемериде выбран планетарный индекс.&#xd;
Хотя бы одна планета должна иметь ненулевой вес.&#xd;
Весу Марса возвращено значение по умолчанию.</translation>
    </message>
    <message>
        <source>The settings shown differ from the %1 Bradley profile.&#xd;
Do you want to save them in %1 before %2 is loaded?&#xd;
&#xd;
No: %2 is loaded and the changes are lost.</source>
        <translation>Показанные настройки отличаются от профиля Брэдли %1.&#xd;
Сохранить их в %1 перед загрузкой %2?&#xd;
&#xd;
«Нет»: загружается %2, а изменения теряются.</translation>
    </message>
    <message>
        <source>Transit - </source>
        <translation>Транзит - </translation>
    </message>
    <message>
        <source>Transit-Transit</source>
        <translation>Транзит-транзит</translation>
    </message>
    <message>
        <source>transit-natal</source>
        <translation>транзит-натал</translation>
    </message>
    <message>
        <source>transit-transit</source>
        <translation>транзит-транзит</translation>
    </message>
</context>
<context>
    <name>TCalcForm</name>
    <message>
        <source> Date &lt;-&gt; Julian Day</source>
        <translation> Дата &lt;-&gt; юлианский день</translation>
    </message>
    <message>
        <source> Degrees &lt;-&gt; hours, minutes, seconds </source>
        <translation> Градусы &lt;-&gt; часы, минуты, секунды </translation>
    </message>
    <message>
        <source> Start Date </source>
        <translation> Начальная дата </translation>
    </message>
    <message>
        <source>Astrological Calculator</source>
        <translation>Астрологический калькулятор</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Вычислить</translation>
    </message>
    <message>
        <source>Calculate &quot;on the fly&quot;</source>
        <translation>Вычислять &quot;на лету&quot;</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Dec.degrees</source>
        <translation>Дес. градусы</translation>
    </message>
    <message>
        <source>Dec.hours</source>
        <translation>Дес. часы</translation>
    </message>
    <message>
        <source>Deg  Min  Sec</source>
        <translation>Град  Мин  Сек</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Градусы</translation>
    </message>
    <message>
        <source>Dot &quot;.&quot; must be a decimal separator</source>
        <translation>Десятичным разделителем должна быть точка &quot;.&quot;</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>Формула</translation>
    </message>
    <message>
        <source>Julian Calendar</source>
        <translation>Юлианский календарь</translation>
    </message>
    <message>
        <source>Julian Day</source>
        <translation>Юлианский день</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Сейчас</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Секунды</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Начальная дата</translation>
    </message>
    <message>
        <source>The value must be a whole number of seconds in %1..%2 (the years %3 to %4).</source>
        <translation>Значение должно быть целым числом секунд в пределах %1..%2 (годы с %3 по %4).</translation>
    </message>
    <message>
        <source>Time: hours</source>
        <translation>Время: часы</translation>
    </message>
    <message>
        <source>Time: minutes</source>
        <translation>Время: минуты</translation>
    </message>
    <message>
        <source>Time: seconds</source>
        <translation>Время: секунды</translation>
    </message>
    <message>
        <source>UNIX date and time</source>
        <translation>Дата и время UNIX</translation>
    </message>
</context>
<context>
    <name>TChartTable</name>
    <message>
        <source>%1 lies outside %2</source>
        <translation>%1 вне пределов %2</translation>
    </message>
    <message>
        <source>%1: the chart database has no such field (an older layout)</source>
        <translation>%1: в базе карт нет такого поля (база старого формата)</translation>
    </message>
    <message>
        <source>Ayanamsa</source>
        <translation>Айанамса</translation>
    </message>
    <message>
        <source>DST</source>
        <translation>Летнее время</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Эл. почта</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>Пол</translation>
    </message>
    <message>
        <source>House system</source>
        <translation>Система домов</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Широта</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Долгота</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Отметка</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Заметки</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>The record cannot be stored:</source>
        <translation>Запись не может быть сохранена:</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Адрес сайта</translation>
    </message>
    <message>
        <source>Zone abbreviation</source>
        <translation>Сокращение пояса</translation>
    </message>
    <message>
        <source>Zone history</source>
        <translation>История пояса</translation>
    </message>
    <message>
        <source>Zone set by hand</source>
        <translation>Пояс задан вручную</translation>
    </message>
    <message>
        <source>a number is expected</source>
        <translation>нужно число</translation>
    </message>
    <message>
        <source>a text is expected</source>
        <translation>нужен текст</translation>
    </message>
    <message>
        <source>at most %1 characters fit, the text has %2</source>
        <translation>помещается не более %1 знаков, в тексте их %2</translation>
    </message>
    <message>
        <source>not a number</source>
        <translation>не число</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8</source>
        <translation>текст не в кодировке UTF-8</translation>
    </message>
</context>
<context>
    <name>TColSelForm</name>
    <message>
        <source> Background </source>
        <translation> Фон </translation>
    </message>
    <message>
        <source> Bars </source>
        <translation> Бары </translation>
    </message>
    <message>
        <source> Candles </source>
        <translation> Свечи </translation>
    </message>
    <message>
        <source> Click glyph to change color</source>
        <translation> Щёлкните символ, чтобы сменить цвет</translation>
    </message>
    <message>
        <source> Pale </source>
        <translation> Бледный </translation>
    </message>
    <message>
        <source> Planets </source>
        <translation> Планеты </translation>
    </message>
    <message>
        <source> Price </source>
        <translation> Цена </translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Aspects</source>
        <translation>Аспекты</translation>
    </message>
    <message>
        <source>Bar down</source>
        <translation>Бар вниз</translation>
    </message>
    <message>
        <source>Bar up</source>
        <translation>Бар вверх</translation>
    </message>
    <message>
        <source>Body down</source>
        <translation>Тело вниз</translation>
    </message>
    <message>
        <source>Body up</source>
        <translation>Тело вверх</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Color Selector</source>
        <translation>Выбор цветов</translation>
    </message>
    <message>
        <source>Exotic</source>
        <translation>Экзотические</translation>
    </message>
    <message>
        <source>Outline down</source>
        <translation>Контур вниз</translation>
    </message>
    <message>
        <source>Outline up</source>
        <translation>Контур вверх</translation>
    </message>
    <message>
        <source>Redraw chart on every color change</source>
        <translation>Перерисовывать карту при каждой смене цвета</translation>
    </message>
    <message>
        <source>Repaint</source>
        <translation>Перерисовать</translation>
    </message>
    <message>
        <source>Signs</source>
        <translation>Знаки</translation>
    </message>
    <message>
        <source>Stars</source>
        <translation>Звёзды</translation>
    </message>
</context>
<context>
    <name>TCredentialStore</name>
    <message>
        <source>No keyring is reachable (%1); the credentials are kept in the private file &quot;%2&quot;</source>
        <translation>Связка ключей недоступна (%1); учётные данные хранятся в личном файле «%2»</translation>
    </message>
    <message>
        <source>it gave no answer within %1 s</source>
        <translation>она не ответила за %1 с</translation>
    </message>
    <message>
        <source>no D-Bus session bus</source>
        <translation>нет сеансовой шины D-Bus</translation>
    </message>
</context>
<context>
    <name>TDBForm</name>
    <message>
        <source>Mark</source>
        <translation>Отметка</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>TDM</name>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Прервать</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Все</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show this message again.</source>
        <translation>&amp;Больше не показывать это сообщение.</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>П&amp;ропустить</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>A default printer is selected</source>
        <translation>Выбран принтер по умолчанию</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Файл не найден</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Н&amp;ет для всех</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Path for output</source>
        <translation>Папка для вывода</translation>
    </message>
    <message>
        <source>Picture saved as&#xd;
&quot;%1&quot;</source>
        <translation>Рисунок сохранён как&#xd;
«%1»</translation>
    </message>
    <message>
        <source>Picture saved on clipboard.&#xd;
Use PASTE in a target program to insert.</source>
        <translation>Рисунок помещён в буфер обмена.&#xd;
Вставьте его в нужной программе командой ВСТАВИТЬ.</translation>
    </message>
    <message>
        <source>Printer #%1 not found</source>
        <translation>Принтер №%1 не найден</translation>
    </message>
    <message>
        <source>Produced by </source>
        <translation>Создано программой </translation>
    </message>
    <message>
        <source>Show the path to </source>
        <translation>Укажите путь к </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Да для &amp;всех</translation>
    </message>
    <message>
        <source>«%1» not found &#xd;
Click %2 to find it manually&#xd;
&#xd;
Otherwise program will not work properly.</source>
        <translation>«%1» не найден.&#xd;
Нажмите %2, чтобы найти его вручную.&#xd;
&#xd;
Иначе программа не будет работать как следует.</translation>
    </message>
</context>
<context>
    <name>TGEPeriod</name>
    <message>
        <source>D</source>
        <translation>Д</translation>
    </message>
    <message>
        <source>M</source>
        <translation>М</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Г</translation>
    </message>
</context>
<context>
    <name>TInstanceSlots</name>
    <message>
        <source>Another Kestrion instance is running.&#xd;
If now a program window will not appear, close the running&#xd;
Kestrion windows, or end the kesper processes in the system monitor</source>
        <translation>Уже запущена другая копия Kestrion.&#xd;
Если окно программы сейчас не появится, закройте открытые&#xd;
окна Kestrion или завершите процессы kesper в системном мониторе</translation>
    </message>
</context>
<context>
    <name>TLocForm</name>
    <message>
        <source>%1 names copied</source>
        <translation>Скопировано названий: %1</translation>
    </message>
    <message>
        <source>%1 names replaced</source>
        <translation>Заменено названий: %1</translation>
    </message>
    <message>
        <source>Copy English to current language</source>
        <translation>Копировать английские названия в текущий язык</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Первая</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Последняя</translation>
    </message>
    <message>
        <source>Locations Editor</source>
        <translation>Редактор населённых пунктов</translation>
    </message>
    <message>
        <source>Locations Editor. Current language: </source>
        <translation>Редактор населённых пунктов. Текущий язык: </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующая</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Предыдущая</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Запись %1</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>These names were left unchanged: the new name does not fit its field.</source>
        <translation>Эти названия не изменены: новое название не помещается в поле.</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>with</source>
        <translation>на</translation>
    </message>
</context>
<context>
    <name>TPrefsForm</name>
    <message>
        <source> Appl/Separ </source>
        <translation> Сход./расход. </translation>
    </message>
    <message>
        <source> Aspect </source>
        <translation> Аспект </translation>
    </message>
    <message>
        <source> Aspects </source>
        <translation> Аспекты </translation>
    </message>
    <message>
        <source> Astro DataType </source>
        <translation> Астроданные </translation>
    </message>
    <message>
        <source> Astro data offset </source>
        <translation> Сдвиг астроданных </translation>
    </message>
    <message>
        <source> Astro phenomena   </source>
        <translation> Астрономические явления   </translation>
    </message>
    <message>
        <source> Bayer rules </source>
        <translation> Правила Байера </translation>
    </message>
    <message>
        <source> Bi-wheel chart aspects </source>
        <translation> Аспекты двойной карты </translation>
    </message>
    <message>
        <source> Chart details </source>
        <translation> Подробности карты </translation>
    </message>
    <message>
        <source> Chart style </source>
        <translation> Вид графика </translation>
    </message>
    <message>
        <source> Chart text window </source>
        <translation> Текстовое окно карты </translation>
    </message>
    <message>
        <source> Cursor shows </source>
        <translation> Курсор показывает </translation>
    </message>
    <message>
        <source> Date format </source>
        <translation> Формат даты </translation>
    </message>
    <message>
        <source> Date range  </source>
        <translation> Диапазон дат  </translation>
    </message>
    <message>
        <source> Default location  </source>
        <translation> Место по умолчанию  </translation>
    </message>
    <message>
        <source> Eclipse track </source>
        <translation> Полоса затмения </translation>
    </message>
    <message>
        <source> Elements calculation rules </source>
        <translation> Правила подсчёта стихий </translation>
    </message>
    <message>
        <source> Exotic celestial bodies</source>
        <translation> Экзотические тела</translation>
    </message>
    <message>
        <source> Financial data source </source>
        <translation> Источник финансовых данных </translation>
    </message>
    <message>
        <source> Financial version settings  </source>
        <translation> Настройки финансовой версии  </translation>
    </message>
    <message>
        <source> Form, wheels and graphs size </source>
        <translation> Размер окна, карт и графиков </translation>
    </message>
    <message>
        <source> House numbers </source>
        <translation> Номера домов </translation>
    </message>
    <message>
        <source> Kestrion data feed (aggregated free resources )</source>
        <translation> Поток данных Kestrion (свободные источники) </translation>
    </message>
    <message>
        <source> Metastock  </source>
        <translation> Metastock  </translation>
    </message>
    <message>
        <source> Metatrader 4 </source>
        <translation> Metatrader 4 </translation>
    </message>
    <message>
        <source> Moon Nodes </source>
        <translation> Лунные узлы </translation>
    </message>
    <message>
        <source> Moon transits in houses </source>
        <translation> Транзиты Луны по домам </translation>
    </message>
    <message>
        <source> Orb type </source>
        <translation> Тип орбиса </translation>
    </message>
    <message>
        <source> Other graphs attributes (</source>
        <translation> Свойства других графиков (</translation>
    </message>
    <message>
        <source> Other graphs visibility and attributes </source>
        <translation> Видимость и свойства других графиков </translation>
    </message>
    <message>
        <source> Planet Lines </source>
        <translation> Линии планет </translation>
    </message>
    <message>
        <source> Price graph style </source>
        <translation> Вид графика цены </translation>
    </message>
    <message>
        <source> Printing options </source>
        <translation> Параметры печати </translation>
    </message>
    <message>
        <source> Program messages </source>
        <translation> Сообщения программы </translation>
    </message>
    <message>
        <source> Quick aspect set </source>
        <translation> Быстрый выбор аспектов </translation>
    </message>
    <message>
        <source> Quick planet set </source>
        <translation> Быстрый выбор планет </translation>
    </message>
    <message>
        <source> Quick set </source>
        <translation> Быстрый выбор </translation>
    </message>
    <message>
        <source> Quote downloads </source>
        <translation> Загрузка котировок </translation>
    </message>
    <message>
        <source> Right button mouse click shows: </source>
        <translation> Щелчок правой кнопкой открывает: </translation>
    </message>
    <message>
        <source> Ruler </source>
        <translation> Линейка </translation>
    </message>
    <message>
        <source> Select orbs set </source>
        <translation> Выбор набора орбисов </translation>
    </message>
    <message>
        <source> Show as </source>
        <translation> Показывать как </translation>
    </message>
    <message>
        <source> Show planets </source>
        <translation> Показывать планеты </translation>
    </message>
    <message>
        <source> Stars</source>
        <translation> Звёзды</translation>
    </message>
    <message>
        <source> Text documents layout </source>
        <translation> Вид текстовых документов </translation>
    </message>
    <message>
        <source> Time unit used in ruler </source>
        <translation> Единица времени линейки </translation>
    </message>
    <message>
        <source> VOC Moon </source>
        <translation> Луна без курса </translation>
    </message>
    <message>
        <source> Visible planets </source>
        <translation> Видимые планеты </translation>
    </message>
    <message>
        <source> Wedding planner  </source>
        <translation> Свадебный планировщик  </translation>
    </message>
    <message>
        <source> Which chart to rotate? </source>
        <translation> Какую карту вращать? </translation>
    </message>
    <message>
        <source> Y axis labels </source>
        <translation> Подписи оси Y </translation>
    </message>
    <message>
        <source> orbs</source>
        <translation> орбисы</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> с</translation>
    </message>
    <message>
        <source>%1 instruments in the list</source>
        <translation>Инструментов в списке: %1</translation>
    </message>
    <message>
        <source>%1 uses transit planets positions.&#xd;
«%2» will be checked in the «%3» list.</source>
        <translation>%1 использует положения транзитных планет.&#xd;
В списке «%3» будет отмечен «%2».</translation>
    </message>
    <message>
        <source>+ Asteroids</source>
        <translation>+ Астероиды</translation>
    </message>
    <message>
        <source>+ Lilith</source>
        <translation>+ Лилит</translation>
    </message>
    <message>
        <source>+ Nodes</source>
        <translation>+ Узлы</translation>
    </message>
    <message>
        <source>+ Uranus-Pluto</source>
        <translation>+ Уран-Плутон</translation>
    </message>
    <message>
        <source>01-23-2011 (mm-dd-yyyy)</source>
        <translation>01-23-2011 (мм-дд-гггг)</translation>
    </message>
    <message>
        <source>1st  chart (outer)</source>
        <translation>1-я карта (внешняя)</translation>
    </message>
    <message>
        <source>2011 January 23</source>
        <translation>2011 Январь 23</translation>
    </message>
    <message>
        <source>2011-01-23 (yyyy-mm-dd)</source>
        <translation>2011-01-23 (гггг-мм-дд)</translation>
    </message>
    <message>
        <source>23 January 2011</source>
        <translation>23 января 2011</translation>
    </message>
    <message>
        <source>2nd chart (inner)</source>
        <translation>2-я карта (внутренняя)</translation>
    </message>
    <message>
        <source>A server address must be empty or an http or https address:</source>
        <translation>Адрес сервера должен быть пустым или адресом http или https:</translation>
    </message>
    <message>
        <source>A server address must not hold a user name or password:</source>
        <translation>Адрес сервера не должен содержать имя пользователя или пароль:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>An element weight must be a number from 0 to 10, for example 1.5</source>
        <translation>Вес стихии должен быть числом от 0 до 10, например 1.5</translation>
    </message>
    <message>
        <source>An orb set needs a name of letters or digits</source>
        <translation>Набору орбисов нужно имя из букв или цифр</translation>
    </message>
    <message>
        <source>Angle between glyphs</source>
        <translation>Угол между символами</translation>
    </message>
    <message>
        <source>Appl.+ Separ.</source>
        <translation>Сход.+ расход.</translation>
    </message>
    <message>
        <source>Applying</source>
        <translation>Сходящиеся</translation>
    </message>
    <message>
        <source>Arabic (1, 2..12)</source>
        <translation>Арабские (1, 2..12)</translation>
    </message>
    <message>
        <source>Aspect glyphs</source>
        <translation>Символы аспектов</translation>
    </message>
    <message>
        <source>Aspect inspector font size</source>
        <translation>Шрифт инспектора аспектов</translation>
    </message>
    <message>
        <source>Aspects</source>
        <translation>Аспекты</translation>
    </message>
    <message>
        <source>Aspects table</source>
        <translation>Таблица аспектов</translation>
    </message>
    <message>
        <source>Aspects vertical markers</source>
        <translation>Вертикальные метки аспектов</translation>
    </message>
    <message>
        <source>Axes font size</source>
        <translation>Шрифт осей</translation>
    </message>
    <message>
        <source>Ayanamsa</source>
        <translation>Айанамса</translation>
    </message>
    <message>
        <source>Ayanamsa used in wheels and graphs</source>
        <translation>Айанамса карт и графиков</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Бары</translation>
    </message>
    <message>
        <source>Bars loaded number</source>
        <translation>Число загружаемых баров</translation>
    </message>
    <message>
        <source>Between charts</source>
        <translation>Между картами</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>Расчёт</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Candle width&#xd;
(must be odd number)</source>
        <translation>Ширина свечи&#xd;
(нечётное число)</translation>
    </message>
    <message>
        <source>Candles</source>
        <translation>Свечи</translation>
    </message>
    <message>
        <source>Cannot find the city: </source>
        <translation>Город не найден: </translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;</source>
        <translation>Не удаётся открыть «%1»</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;</source>
        <translation>Не удаётся прочесть «%1»</translation>
    </message>
    <message>
        <source>Cannot remove the template «%1»</source>
        <translation>Шаблон «%1» не удаётся удалить</translation>
    </message>
    <message>
        <source>Ceiling position value</source>
        <translation>Округлять положения вверх</translation>
    </message>
    <message>
        <source>Center Object</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>Chart shift, % of width</source>
        <translation>Сдвиг графика, % ширины</translation>
    </message>
    <message>
        <source>Chart type</source>
        <translation>Тип карты</translation>
    </message>
    <message>
        <source>Charts recalculated</source>
        <translation>Карты пересчитаны</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Отметить все</translation>
    </message>
    <message>
        <source>Check the link</source>
        <translation>Проверить ссылку</translation>
    </message>
    <message>
        <source>City not found</source>
        <translation>Город не найден</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Снять все</translation>
    </message>
    <message>
        <source>Click here to change color</source>
        <translation>Щёлкните, чтобы сменить цвет</translation>
    </message>
    <message>
        <source>Click template to load</source>
        <translation>Щёлкните шаблон, чтобы загрузить</translation>
    </message>
    <message>
        <source>Click the city name to select</source>
        <translation>Щёлкните название города, чтобы выбрать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрытие</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Contraparallel</source>
        <translation>Контрпараллели</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Координаты</translation>
    </message>
    <message>
        <source>Current template name</source>
        <translation>Имя текущего шаблона</translation>
    </message>
    <message>
        <source>Daily quote history server</source>
        <translation>Сервер дневных котировок</translation>
    </message>
    <message>
        <source>Data feed server path</source>
        <translation>Путь сервера данных</translation>
    </message>
    <message>
        <source>Data offset, days</source>
        <translation>Сдвиг данных, дни</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Дни</translation>
    </message>
    <message>
        <source>Declination cannot be selected in both&#xd;
Astro Data Types and Other Graphs controls.&#xd;
Astro Data Types switched to Longitude.</source>
        <translation>Склонение нельзя выбрать одновременно&#xd;
в «Астроданных» и в «Видимости и свойствах других графиков».&#xd;
«Астроданные» переключены на «Долготу».</translation>
    </message>
    <message>
        <source>Default house system</source>
        <translation>Система домов по умолчанию</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Градусы</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Do you want to fill out the orbs grid&#xd;
for «%1 %2» with «%3» value?</source>
        <translation>Заполнить таблицу орбисов&#xd;
для «%1 %2» значением «%3»?</translation>
    </message>
    <message>
        <source>Do you want to remove the template&#xd;
«%1» ?</source>
        <translation>Удалить шаблон&#xd;
«%1»?</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Затмения</translation>
    </message>
    <message>
        <source>Eclipse shadow color</source>
        <translation>Цвет тени затмения</translation>
    </message>
    <message>
        <source>End year</source>
        <translation>Последний год</translation>
    </message>
    <message>
        <source>Exit preferences after loading a new template</source>
        <translation>Закрывать настройки после загрузки шаблона</translation>
    </message>
    <message>
        <source>F.Eph</source>
        <translation>Фин.эф.</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Файл сохранён</translation>
    </message>
    <message>
        <source>Fill with</source>
        <translation>Заполнить</translation>
    </message>
    <message>
        <source>Fin.data</source>
        <translation>Фин.данные</translation>
    </message>
    <message>
        <source>First chart</source>
        <translation>Первая карта</translation>
    </message>
    <message>
        <source>First chart houses only</source>
        <translation>Только дома первой карты</translation>
    </message>
    <message>
        <source>Fixed form size</source>
        <translation>Постоянный размер окна</translation>
    </message>
    <message>
        <source>Fixed graph size</source>
        <translation>Постоянный размер графика</translation>
    </message>
    <message>
        <source>Fixed wheel size, px</source>
        <translation>Постоянный размер карты, пикс.</translation>
    </message>
    <message>
        <source>Folder with data files</source>
        <translation>Папка файлов данных</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Размер шрифта</translation>
    </message>
    <message>
        <source>For bi-wheels only</source>
        <translation>Только для двойных карт</translation>
    </message>
    <message>
        <source>G.Eph 1</source>
        <translation>Гр.эф. 1</translation>
    </message>
    <message>
        <source>G.Eph 2</source>
        <translation>Гр.эф. 2</translation>
    </message>
    <message>
        <source>GCI Trading</source>
        <translation>GCI Trading</translation>
    </message>
    <message>
        <source>Glyphs</source>
        <translation>Символы</translation>
    </message>
    <message>
        <source>Glyphs auto-shift</source>
        <translation>Раздвигать символы</translation>
    </message>
    <message>
        <source>Graph lines width</source>
        <translation>Толщина линий графиков</translation>
    </message>
    <message>
        <source>Graphic Ephemeris</source>
        <translation>Графическая эфемерида</translation>
    </message>
    <message>
        <source>Group of &#xd;
templates</source>
        <translation>Группа&#xd;
шаблонов</translation>
    </message>
    <message>
        <source>Harmonic number</source>
        <translation>Номер гармоники</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Heliocentric</source>
        <translation>Гелиоцентрические</translation>
    </message>
    <message>
        <source>Hide chart and tables personal data (anonymous mode)</source>
        <translation>Скрывать личные данные в картах и таблицах (анонимный режим)</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Hourly bar export server</source>
        <translation>Сервер часовых баров</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Часы</translation>
    </message>
    <message>
        <source>House cuspids</source>
        <translation>Куспиды домов</translation>
    </message>
    <message>
        <source>How to show the aspects</source>
        <translation>Как показывать аспекты</translation>
    </message>
    <message>
        <source>It seems you have selected a wrong folder.&#xd;
The &quot;MASTER&quot; file is missing there.&#xd;
Financial data source option set to Kestrion.</source>
        <translation>Похоже, выбрана не та папка:&#xd;
в ней нет файла «MASTER».&#xd;
Источником финансовых данных выбран Kestrion.</translation>
    </message>
    <message>
        <source>Kestrion</source>
        <translation>Kestrion</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Крупный</translation>
    </message>
    <message>
        <source>Largest</source>
        <translation>Самый крупный</translation>
    </message>
    <message>
        <source>Last eclipses first in a list</source>
        <translation>Последние затмения в начале списка</translation>
    </message>
    <message>
        <source>Last used tab</source>
        <translation>Последняя открытая вкладка</translation>
    </message>
    <message>
        <source>Limit bars loaded</source>
        <translation>Ограничить число баров</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Толщина линии</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>LoadTemplate(%1) error</source>
        <translation>Шаблон «%1» не загружается</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Mark lines</source>
        <translation>Подписывать линии</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Средние</translation>
    </message>
    <message>
        <source>Median (H+L)/2</source>
        <translation>Медиана (H+L)/2</translation>
    </message>
    <message>
        <source>MetaStock</source>
        <translation>MetaStock</translation>
    </message>
    <message>
        <source>Metastock data folder</source>
        <translation>Папка данных Metastock</translation>
    </message>
    <message>
        <source>Metatrader 4</source>
        <translation>Metatrader 4</translation>
    </message>
    <message>
        <source>Metatrader 4 history folder</source>
        <translation>Папка истории Metatrader 4</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <source>Monochrome wheel</source>
        <translation>Чёрно-белая карта</translation>
    </message>
    <message>
        <source>Moon phases</source>
        <translation>Фазы Луны</translation>
    </message>
    <message>
        <source>Moving Average period (0=off)</source>
        <translation>Период скользящей средней (0 = нет)</translation>
    </message>
    <message>
        <source>Multiple Markers</source>
        <translation>Несколько меток</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Neither &quot;%1&quot; nor &quot;%2&quot; can be read</source>
        <translation>Не удаётся прочесть ни «%1», ни «%2»</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Сеть</translation>
    </message>
    <message>
        <source>No Metastock instruments</source>
        <translation>Нет инструментов Metastock</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Number of periods</source>
        <translation>Число периодов</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Числа</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>On-line help URL</source>
        <translation>Адрес справки в сети</translation>
    </message>
    <message>
        <source>Only numbers and decimal&#xd;
 point allowed in orbs table</source>
        <translation>В таблице орбисов допустимы&#xd;
только цифры и десятичная точка</translation>
    </message>
    <message>
        <source>Only web addresses (http or https) are opened:</source>
        <translation>Открываются только веб-адреса (http или https):</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открытие</translation>
    </message>
    <message>
        <source>Orb files</source>
        <translation>Файлы орбисов</translation>
    </message>
    <message>
        <source>Orb of %1 and %2 (%3 %4)</source>
        <translation>Орбис между %1 и %2 (%3 %4)</translation>
    </message>
    <message>
        <source>Orb set &quot;%1&quot; exists.&#xd;
&#xd;
Do you want to overwrite it?</source>
        <translation>Набор орбисов «%1» уже существует.&#xd;
&#xd;
Перезаписать его?</translation>
    </message>
    <message>
        <source>Orbs</source>
        <translation>Орбисы</translation>
    </message>
    <message>
        <source>Orbs loaded from &quot;%1&quot; set</source>
        <translation>Орбисы загружены из набора «%1»</translation>
    </message>
    <message>
        <source>Orbs saved to &quot;%1&quot; set</source>
        <translation>Орбисы сохранены в набор «%1»</translation>
    </message>
    <message>
        <source>Overwrite older templates</source>
        <translation>Заменять старые шаблоны</translation>
    </message>
    <message>
        <source>Path to MT4 *.hst files</source>
        <translation>Путь к файлам MT4 *.hst</translation>
    </message>
    <message>
        <source>Path to Metatrader 4 history folder&#xd;
%1&#xd;
is incorrect. Fix that to use MT4 price data</source>
        <translation>Путь к папке истории Metatrader 4&#xd;
%1&#xd;
неверен. Исправьте его, чтобы пользоваться ценами MT4</translation>
    </message>
    <message>
        <source>Planetary positions</source>
        <translation>Положения планет</translation>
    </message>
    <message>
        <source>Planets</source>
        <translation>Планеты</translation>
    </message>
    <message>
        <source>Planets visibility and line attributes </source>
        <translation>Видимость планет и свойства линий </translation>
    </message>
    <message>
        <source>Plot eclipse central line only</source>
        <translation>Рисовать только центральную линию затмения</translation>
    </message>
    <message>
        <source>Position table</source>
        <translation>Таблица положений</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Prenatal eclipses</source>
        <translation>Пренатальные затмения</translation>
    </message>
    <message>
        <source>Price type</source>
        <translation>Тип цены</translation>
    </message>
    <message>
        <source>Price value</source>
        <translation>Цена</translation>
    </message>
    <message>
        <source>Prices</source>
        <translation>Цены</translation>
    </message>
    <message>
        <source>Ptolemaic</source>
        <translation>Птолемеевы</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reverse order</source>
        <translation>Обратный порядок</translation>
    </message>
    <message>
        <source>Roman (I, II..XII)</source>
        <translation>Римские (I, II..XII)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Save as &quot;%1&quot;</source>
        <translation>Сохранить как «%1»</translation>
    </message>
    <message>
        <source>Save current settings as</source>
        <translation>Сохранить текущие настройки как</translation>
    </message>
    <message>
        <source>Save map track for next session</source>
        <translation>Сохранять полосу на карте до следующего запуска</translation>
    </message>
    <message>
        <source>Second chart</source>
        <translation>Вторая карта</translation>
    </message>
    <message>
        <source>Select Metastock data folder</source>
        <translation>Выберите папку данных Metastock</translation>
    </message>
    <message>
        <source>Select Metatrader 4 history folder</source>
        <translation>Выберите папку истории Metatrader 4</translation>
    </message>
    <message>
        <source>Select a harmonic</source>
        <translation>Выберите гармонику</translation>
    </message>
    <message>
        <source>Select the template to delete in the list of templates.</source>
        <translation>Выберите в списке шаблон, который нужно удалить.</translation>
    </message>
    <message>
        <source>Select the template to load in the list of templates.</source>
        <translation>Выберите в списке шаблон, который нужно загрузить.</translation>
    </message>
    <message>
        <source>Separating</source>
        <translation>Расходящиеся</translation>
    </message>
    <message>
        <source>Show Lunations</source>
        <translation>Показывать лунации</translation>
    </message>
    <message>
        <source>Show days</source>
        <translation>Показывать дни</translation>
    </message>
    <message>
        <source>Show exotic bodies</source>
        <translation>Показывать экзотические тела</translation>
    </message>
    <message>
        <source>Show lines for</source>
        <translation>Показывать линии для</translation>
    </message>
    <message>
        <source>Show longitude seconds</source>
        <translation>Показывать секунды долготы</translation>
    </message>
    <message>
        <source>Show passwords</source>
        <translation>Показывать пароли</translation>
    </message>
    <message>
        <source>Show price</source>
        <translation>Показывать цену</translation>
    </message>
    <message>
        <source>Show printer setup</source>
        <translation>Показывать настройку принтера</translation>
    </message>
    <message>
        <source>Show satellites </source>
        <translation>Показывать спутники </translation>
    </message>
    <message>
        <source>Show solar prenatal eclipse</source>
        <translation>Показывать пренатальное солнечное затмение</translation>
    </message>
    <message>
        <source>Show speed</source>
        <translation>Показывать скорость</translation>
    </message>
    <message>
        <source>Show stars</source>
        <translation>Показывать звёзды</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Простая</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Мелкий</translation>
    </message>
    <message>
        <source>Smallest</source>
        <translation>Самый мелкий</translation>
    </message>
    <message>
        <source>Split points after 29° of sign</source>
        <translation>Делить очки после 29° знака</translation>
    </message>
    <message>
        <source>Start Month</source>
        <translation>Начальный месяц</translation>
    </message>
    <message>
        <source>Start Year</source>
        <translation>Начальный год</translation>
    </message>
    <message>
        <source>Start year</source>
        <translation>Первый год</translation>
    </message>
    <message>
        <source>Sun-Saturn</source>
        <translation>Солнце-Сатурн</translation>
    </message>
    <message>
        <source>Sun..Nep-Moo</source>
        <translation>Сол..Неп без Луны</translation>
    </message>
    <message>
        <source>Sun..Plu</source>
        <translation>Сол..Плу</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Tab for selected mode (Wheel, GE, Tables)</source>
        <translation>Вкладка текущего режима (карта, гр. эфемерида, таблицы)</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Таблицы</translation>
    </message>
    <message>
        <source>Tables font size</source>
        <translation>Шрифт таблиц</translation>
    </message>
    <message>
        <source>Telvassa</source>
        <translation>Тельвасса</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; exists.&#xd;
&#xd;
Do you want to overwrite it?</source>
        <translation>Шаблон «%1» уже есть.&#xd;
&#xd;
Заменить его?</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; loaded.&#xd;
Do you want to exit Preferences?</source>
        <translation>Шаблон «%1» загружен.&#xd;
Закрыть настройки?</translation>
    </message>
    <message>
        <source>Template &quot;%1&quot; saved</source>
        <translation>Шаблон «%1» сохранён</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Шаблоны</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Text window font size</source>
        <translation>Шрифт текстового окна</translation>
    </message>
    <message>
        <source>The &quot;MASTER&quot; file is missing in the MetaStock folder:</source>
        <translation>В папке MetaStock нет файла «MASTER»:</translation>
    </message>
    <message>
        <source>The MetaTrader 4 instrument list cannot be loaded:</source>
        <translation>Список инструментов MetaTrader 4 не загружается:</translation>
    </message>
    <message>
        <source>The blank string cannot be a template name.</source>
        <translation>Пустая строка не может быть именем шаблона.</translation>
    </message>
    <message>
        <source>The candle width must be an odd number.</source>
        <translation>Ширина свечи должна быть нечётным числом.</translation>
    </message>
    <message>
        <source>The file holds no graphic-ephemeris settings</source>
        <translation>В файле нет настроек графической эфемериды</translation>
    </message>
    <message>
        <source>The financial data source stays as it was.</source>
        <translation>Источник финансовых данных остаётся прежним.</translation>
    </message>
    <message>
        <source>The graphic-ephemeris settings differ from the template &quot;%1&quot;.&#xd;
Do you want to save them in &quot;%1&quot; before &quot;%2&quot; is loaded?&#xd;
&#xd;
No: &quot;%2&quot; is loaded and the changes are lost.</source>
        <translation>Настройки графической эфемериды отличаются от шаблона «%1».&#xd;
Сохранить их в «%1» перед загрузкой «%2»?&#xd;
&#xd;
«Нет»: загружается «%2», а изменения теряются.</translation>
    </message>
    <message>
        <source>The graphic-ephemeris settings differ from the template &quot;%1&quot;.&#xd;
Loading it again brings back what it holds: the changes are lost.&#xd;
&#xd;
Do you want to load it?</source>
        <translation>Настройки графической эфемериды отличаются от шаблона «%1».&#xd;
Повторная загрузка вернёт то, что в нём сохранено: изменения будут потеряны.&#xd;
&#xd;
Загрузить его?</translation>
    </message>
    <message>
        <source>The graphic-ephemeris settings shown have changes no template holds.&#xd;
Do you want to load &quot;%1&quot; and lose them?</source>
        <translation>Показанные настройки графической эфемериды содержат изменения, которых нет ни в одном шаблоне.&#xd;
Загрузить «%1» и потерять их?</translation>
    </message>
    <message>
        <source>The name «%1» cannot be used: a name must not hold %2.</source>
        <translation>Имя «%1» использовать нельзя: имя не должно содержать %2.</translation>
    </message>
    <message>
        <source>The on-line help address must be an http or https address:</source>
        <translation>Адрес справки в сети должен быть адресом http или https:</translation>
    </message>
    <message>
        <source>The orb value must be in 0.1-29.99 range</source>
        <translation>Орбис должен лежать в пределах 0.1-29.99</translation>
    </message>
    <message>
        <source>The template «%1»&#xd;
is in use and cannot be removed.</source>
        <translation>Шаблон «%1»&#xd;
используется, и его нельзя удалить.</translation>
    </message>
    <message>
        <source>This ayanamsa is not available&#xd;
in current version.</source>
        <translation>Эта айанамса недоступна&#xd;
в текущей версии.</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Time zone (GMT-12..GMT+12)</source>
        <translation>Часовой пояс (GMT-12..GMT+12)</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Прозрачный</translation>
    </message>
    <message>
        <source>Transparent track</source>
        <translation>Прозрачная полоса</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Истинные</translation>
    </message>
    <message>
        <source>Type in city name here</source>
        <translation>Введите название города</translation>
    </message>
    <message>
        <source>Type in the orb value (0.1..29.99)</source>
        <translation>Введите значение орбиса (0.1..29.99)</translation>
    </message>
    <message>
        <source>Typical</source>
        <translation>Типичная</translation>
    </message>
    <message>
        <source>Uncheck all planets</source>
        <translation>Снять все планеты</translation>
    </message>
    <message>
        <source>Use astro data offset</source>
        <translation>Сдвигать астроданные</translation>
    </message>
    <message>
        <source>Visible in a wheel</source>
        <translation>Видны в карте</translation>
    </message>
    <message>
        <source>WYSIWYG</source>
        <translation>Как при печати</translation>
    </message>
    <message>
        <source>Weighted</source>
        <translation>Взвешенная</translation>
    </message>
    <message>
        <source>Wheel</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Which aspects to show</source>
        <translation>Какие аспекты показывать</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>X grid</source>
        <translation>Сетка X</translation>
    </message>
    <message>
        <source>Y axis lines</source>
        <translation>Линии оси Y</translation>
    </message>
    <message>
        <source>Y axis lines&#xd;
for %1 harm.</source>
        <translation>Линии оси Y&#xd;
для %1-й гарм.</translation>
    </message>
    <message>
        <source>Y grid</source>
        <translation>Сетка Y</translation>
    </message>
    <message>
        <source>You are editing the</source>
        <translation>Вы правите</translation>
    </message>
    <message>
        <source>You are using orbs set from the file </source>
        <translation>Используется набор орбисов из файла </translation>
    </message>
    <message>
        <source>You cannot uncheck a «%1» box because %2&#xd;
that uses transit planets positions is selected.</source>
        <translation>Нельзя снять отметку «%1»: выбран %2,&#xd;
который использует положения транзитных планет.</translation>
    </message>
    <message>
        <source>You have changed some default orbs.&#xd;
They will be applied to new charts only.&#xd;
&#xd;
If you want the new orbs to be used in charts added before&#xd;
click &quot;%1-&gt;%2&quot; menu item</source>
        <translation>Вы изменили орбисы по умолчанию.&#xd;
Они будут применены только к новым картам.&#xd;
&#xd;
Чтобы новые орбисы действовали и в добавленных раньше картах,&#xd;
выберите пункт меню «%1-&gt;%2»</translation>
    </message>
    <message>
        <source>for </source>
        <translation>для </translation>
    </message>
    <message>
        <source>reserved</source>
        <translation>резерв</translation>
    </message>
    <message>
        <source>«%1» cannot be selected because ephemeris file&#xd;
%2 does not exists</source>
        <translation>«%1» нельзя выбрать: нет файла эфемерид&#xd;
%2</translation>
    </message>
</context>
<context>
    <name>TSpinEdit</name>
    <message>
        <source>Decimal places: %1 at most.</source>
        <translation>Знаков после запятой: не более %1.</translation>
    </message>
    <message>
        <source>The field was left empty.</source>
        <translation>Поле оставлено пустым.</translation>
    </message>
    <message>
        <source>The value must be a number in %1..%2.</source>
        <translation>Значение должно быть числом в пределах %1..%2.</translation>
    </message>
    <message>
        <source>The value must be a whole number in %1..%2.</source>
        <translation>Значение должно быть целым числом в пределах %1..%2.</translation>
    </message>
    <message>
        <source>The value shown before (%1) is kept.</source>
        <translation>Прежнее значение (%1) сохранено.</translation>
    </message>
    <message>
        <source>«%1» is not taken.</source>
        <translation>«%1» не принято.</translation>
    </message>
</context>
<context>
    <name>TVOEdit</name>
    <message>
        <source>&#xd;
Substituted with the default value</source>
        <translation>&#xd;
Заменено значением по умолчанию</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>день</translation>
    </message>
    <message>
        <source>Input validation error</source>
        <translation>Ошибка ввода</translation>
    </message>
    <message>
        <source>Invalid decimal value</source>
        <translation>Неверное десятичное значение</translation>
    </message>
    <message>
        <source>Invalid degrees</source>
        <translation>Неверные градусы</translation>
    </message>
    <message>
        <source>Invalid minutes</source>
        <translation>Неверные минуты</translation>
    </message>
    <message>
        <source>Invalid seconds</source>
        <translation>Неверные секунды</translation>
    </message>
    <message>
        <source>It is not a date and time that exists.</source>
        <translation>Таких даты и времени не существует.</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>месяц</translation>
    </message>
    <message>
        <source>Number extraction error</source>
        <translation>Ошибка чтения числа</translation>
    </message>
    <message>
        <source>Out of bounds</source>
        <translation>Вне пределов</translation>
    </message>
    <message>
        <source>The %1 is locked and has been restored.</source>
        <translation>Поле «%1» заблокировано и восстановлено.</translation>
    </message>
    <message>
        <source>The date must lie between %1 and %2.</source>
        <translation>Дата должна лежать между %1 и %2.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>время</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>часовой пояс</translation>
    </message>
    <message>
        <source>Value (%1) is greater then maximum allowed (%2)
&#xd;Substituted with the closest one.</source>
        <translation>Значение (%1) больше наибольшего допустимого (%2).
&#xd;Заменено ближайшим.</translation>
    </message>
    <message>
        <source>Value (%1) is less then minimum allowed (%2)
&#xd;Substituted with the closest one.</source>
        <translation>Значение (%1) меньше наименьшего допустимого (%2).
&#xd;Заменено ближайшим.</translation>
    </message>
    <message>
        <source>Value is out of bounds</source>
        <translation>Значение вне пределов</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>год</translation>
    </message>
</context>
<context>
    <name>TfrmAgreement</name>
    <message>
        <source>&#xd;
 The on-line financial data feed is implemented in &#xd;
 this program as a free complimentary &#xd;
 service for testing, debugging and evaluation purposes only. &#xd;
&#xd;
 Vendor does not charge for that any fee and &#xd;
 does not guarantee its 100%, 24/7 functionality. </source>
        <translation>&#xd;
 Поток финансовых данных в сети предоставляется &#xd;
 в этой программе как бесплатная &#xd;
 услуга только для проверки, отладки и ознакомления. &#xd;
&#xd;
 Поставщик не берёт за неё плату и &#xd;
 не гарантирует её работу на 100%, 24 часа в сутки. </translation>
    </message>
</context>
<context>
    <name>TfrmInstSel</name>
    <message>
        <source> available</source>
        <translation> доступно</translation>
    </message>
    <message>
        <source> selected</source>
        <translation> выбрано</translation>
    </message>
    <message>
        <source>: the list is shown empty and will not be written</source>
        <translation>: список показан пустым и не будет записан</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Добавить новый</translation>
    </message>
    <message>
        <source>Add to my list</source>
        <translation>Добавить в мой список</translation>
    </message>
    <message>
        <source>Both name and ticker fields must be filled</source>
        <translation>Нужно заполнить и название, и тикер</translation>
    </message>
    <message>
        <source>Click double arrow to add new instrument</source>
        <translation>Щёлкните двойную стрелку, чтобы добавить новый инструмент</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Do you want permanently delete</source>
        <translation>Вы хотите навсегда удалить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Instruments Selector</source>
        <translation>Выбор инструментов</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Remove from my list</source>
        <translation>Убрать из моего списка</translation>
    </message>
    <message>
        <source>Select instrument to add in the left list</source>
        <translation>Выберите в левом списке инструмент для добавления</translation>
    </message>
    <message>
        <source>Select instrument to remove in the right list</source>
        <translation>Выберите в правом списке инструмент для удаления</translation>
    </message>
    <message>
        <source>The ticker «%1» is the unique ID of «%2» already: a new instrument needs a ticker of its own.</source>
        <translation>Тикер «%1» уже служит уникальным идентификатором «%2»: новому инструменту нужен собственный тикер.</translation>
    </message>
    <message>
        <source>Ticker (unique ID)</source>
        <translation>Тикер (уникальный код)</translation>
    </message>
    <message>
        <source>Your list holds %1 instruments, as many as the price chart takes</source>
        <translation>В вашем списке %1 инструментов: столько, сколько вмещает ценовой график</translation>
    </message>
    <message>
        <source>from the instruments list?</source>
        <translation>из списка инструментов?</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>&#xd;
&#xd;
Show the news release times&#xd;
will be disabled in Preferences.</source>
        <translation>&#xd;
&#xd;
Показ времени выхода новостей&#xd;
будет отключён в настройках.</translation>
    </message>
    <message>
        <source>&#xd;
Place the data file to there or click &quot;%1&quot; to download it.</source>
        <translation>&#xd;
Поместите туда файл данных или нажмите «%1», чтобы загрузить его.</translation>
    </message>
    <message>
        <source>&#xd;
server but it was not configured yet.&#xd;
&#xd;
</source>
        <translation>,&#xd;
но он ещё не настроен.&#xd;
&#xd;
</translation>
    </message>
    <message>
        <source> . Eph: </source>
        <translation> . Эфемериды: </translation>
    </message>
    <message>
        <source> 1st (outer) </source>
        <translation> 1-ю (внешнюю) </translation>
    </message>
    <message>
        <source> 2nd (inner) </source>
        <translation> 2-ю (внутреннюю) </translation>
    </message>
    <message>
        <source> download error</source>
        <translation> ошибка загрузки</translation>
    </message>
    <message>
        <source> downloaded</source>
        <translation> загружен</translation>
    </message>
    <message>
        <source> sec</source>
        <translation> с</translation>
    </message>
    <message>
        <source>%1 active form screenshot&#xd;
saved to file &quot;%2&quot;&#xd;
&#xd;
Do you want to e-mail it to customer support?</source>
        <translation>Снимок активного окна %1&#xd;
сохранён в файл «%2».&#xd;
&#xd;
Отправить его в службу поддержки?</translation>
    </message>
    <message numerus="yes">
        <source>%n chart has been recalculated&#xd;
and saved to file.</source>
        <translation>
            <numerusform>%n карта пересчитана&#xd;
и сохранена в файл.</numerusform>
            <numerusform>%n карты пересчитаны&#xd;
и сохранены в файл.</numerusform>
            <numerusform>%n карт пересчитано&#xd;
и сохранено в файл.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n charts have been recalculated&#xd;
and saved to file.</source>
        <translation>
            <numerusform>%n карта пересчитана&#xd;
и сохранена в файл.</numerusform>
            <numerusform>%n карты пересчитаны&#xd;
и сохранены в файл.</numerusform>
            <numerusform>%n карт пересчитано&#xd;
и сохранено в файл.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Tables</source>
        <translation>&amp;Таблицы</translation>
    </message>
    <message>
        <source>&amp;Void Moon</source>
        <translation>&amp;Луна без курса</translation>
    </message>
    <message>
        <source>* &amp;Wheel</source>
        <translation>* &amp;Круг</translation>
    </message>
    <message>
        <source>* G.Ephem</source>
        <translation>* Граф. эфемериды</translation>
    </message>
    <message>
        <source>* Reports</source>
        <translation>* Отчёты</translation>
    </message>
    <message>
        <source>*Ec&amp;lipse</source>
        <translation>*&amp;Затмения</translation>
    </message>
    <message>
        <source>*F.Ephem</source>
        <translation>*Фин. эфемериды</translation>
    </message>
    <message>
        <source>*Trade</source>
        <translation>*Торговля</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1-я</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2-я</translation>
    </message>
    <message>
        <source>2x</source>
        <translation>2x</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Add new chart</source>
        <translation>Добавить новую карту</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>По левому краю</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>По правому краю</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>All / applying / separating aspects</source>
        <translation>Все / сходящиеся / расходящиеся аспекты</translation>
    </message>
    <message>
        <source>Analyzer</source>
        <translation>Анализатор</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Сход.</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Аск</translation>
    </message>
    <message>
        <source>Aspects</source>
        <translation>Аспекты</translation>
    </message>
    <message>
        <source>Astro phenomena calendar</source>
        <translation>Календарь астрологических явлений</translation>
    </message>
    <message>
        <source>Auto scroll</source>
        <translation>Автопрокрутка</translation>
    </message>
    <message>
        <source>B</source>
        <translation>К</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Бары</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Бид</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Жирный</translation>
    </message>
    <message>
        <source>Bradley</source>
        <translation>Брэдли</translation>
    </message>
    <message>
        <source>C</source>
        <translation>З</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Калькулятор</translation>
    </message>
    <message>
        <source>Candles</source>
        <translation>Свечи</translation>
    </message>
    <message>
        <source>Cannot go to Update because&#xd;
%1 cannot be started</source>
        <translation>Обновление невозможно:&#xd;
не удаётся запустить %1</translation>
    </message>
    <message>
        <source>Cannot go to Update because&#xd;
file %1 not found</source>
        <translation>Обновление невозможно:&#xd;
файл %1 не найден</translation>
    </message>
    <message>
        <source>Cannot load bars from</source>
        <translation>Не удаётся загрузить бары из</translation>
    </message>
    <message>
        <source>Cannot run a mailing program (Error code= %1).&#xd;
May be it is missing on your PC or not properly configured.&#xd;
&#xd;
Your system information has been saved to &quot;%2&quot;&#xd;
Please, send that along with your problem description</source>
        <translation>Не удаётся запустить почтовую программу (код ошибки= %1).&#xd;
Возможно, её нет на компьютере или она не настроена.&#xd;
&#xd;
Сведения о системе сохранены в «%2».&#xd;
Отправьте их вместе с описанием проблемы.</translation>
    </message>
    <message>
        <source>Cannot switch to the trade mode: the Visual Trader library is missing</source>
        <translation>Нельзя перейти в режим торговли: нет библиотеки Visual Trader</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Ch&amp;arts</source>
        <translation>&amp;Карты</translation>
    </message>
    <message>
        <source>Chart shift</source>
        <translation>Сдвиг графика</translation>
    </message>
    <message>
        <source>Chart style</source>
        <translation>Стиль карты</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Clear eclipse map</source>
        <translation>Очистить карту затмений</translation>
    </message>
    <message>
        <source>Click &quot;%1&quot; to download the quotes of «%2».</source>
        <translation>Нажмите «%1», чтобы загрузить котировки «%2».</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Color Palette</source>
        <translation>Цветовая палитра</translation>
    </message>
    <message>
        <source>Color selector</source>
        <translation>Выбор цветов</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>D</source>
        <translation>Д</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Dealer&apos;s bars of %1</source>
        <translation>Бары дилера: %1</translation>
    </message>
    <message>
        <source>Double click here to hide this panel</source>
        <translation>Двойной щелчок здесь скрывает эту панель</translation>
    </message>
    <message>
        <source>Double click to show the RTF tool bar</source>
        <translation>Двойной щелчок показывает панель RTF</translation>
    </message>
    <message>
        <source>Download/Refresh financial data</source>
        <translation>Загрузить или обновить финансовые данные</translation>
    </message>
    <message>
        <source>Downloading </source>
        <translation>Загрузка </translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Ecl</source>
        <translation>Затм.</translation>
    </message>
    <message>
        <source>Edit charts</source>
        <translation>Редактировать карты</translation>
    </message>
    <message>
        <source>Edit current chart</source>
        <translation>Редактировать текущую карту</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Erase markers</source>
        <translation>Стереть метки</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Fertility Calendar</source>
        <translation>Календарь фертильности</translation>
    </message>
    <message>
        <source>Fill in &quot;%1&quot; and &quot;%2&quot; there.</source>
        <translation>Заполните там поля «%1» и «%2».</translation>
    </message>
    <message>
        <source>Fill in &quot;%1&quot; there.</source>
        <translation>Заполните там поле «%1».</translation>
    </message>
    <message>
        <source>Financial instrument</source>
        <translation>Финансовый инструмент</translation>
    </message>
    <message>
        <source>Financial instruments list</source>
        <translation>Список финансовых инструментов</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Французский</translation>
    </message>
    <message>
        <source>GE date shift&#xd;
Click twice to reset</source>
        <translation>Сдвиг даты графической эфемериды&#xd;
Двойной щелчок возвращает его</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Немецкий</translation>
    </message>
    <message>
        <source>Globus error, file &#xd;
%1&#xd;
</source>
        <translation>Ошибка карты мира, файл &#xd;
%1&#xd;
</translation>
    </message>
    <message>
        <source>Globus error, file &#xd;
%1&#xd;
not found</source>
        <translation>Ошибка карты мира: файл &#xd;
%1&#xd;
не найден</translation>
    </message>
    <message>
        <source>Graphic ephemeris</source>
        <translation>Графическая эфемерида</translation>
    </message>
    <message>
        <source>H1</source>
        <translation>H1</translation>
    </message>
    <message>
        <source>H2</source>
        <translation>H2</translation>
    </message>
    <message>
        <source>H4</source>
        <translation>H4</translation>
    </message>
    <message>
        <source>Horizontal zoom</source>
        <translation>Горизонтальный масштаб</translation>
    </message>
    <message>
        <source>Instruments list is empty</source>
        <translation>Список инструментов пуст</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Итальянский</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Kesper price chart: for study, not trading advice</source>
        <translation>Ценовой график Kesper: для изучения, не торговая рекомендация</translation>
    </message>
    <message>
        <source>Kestrion cannot run because&#xd;
&#xd;
</source>
        <translation>Kestrion не может работать:&#xd;
&#xd;
</translation>
    </message>
    <message>
        <source>Kestrion cannot write into the folder %1.&#xd;
&#xd;
Nothing this session changes will be kept: the settings, the work list, the chart database and its notes stay as they are.</source>
        <translation>Kestrion не может записывать в папку %1.&#xd;
&#xd;
Ничего из изменённого в этом сеансе не сохранится: настройки, рабочий список, база карт и её заметки останутся прежними.</translation>
    </message>
    <message>
        <source>LE</source>
        <translation>РМ</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Left out of the wheel, its grids and aspects: %1 (%2).</source>
        <translation>Не показаны в круге, таблицах и аспектах: %1 (%2).</translation>
    </message>
    <message>
        <source>Live mode</source>
        <translation>Режим реального времени</translation>
    </message>
    <message>
        <source>Live mode needs a trading terminal link</source>
        <translation>Режиму реального времени нужна связь с торговым терминалом</translation>
    </message>
    <message>
        <source>M</source>
        <translation>И</translation>
    </message>
    <message>
        <source>M1</source>
        <translation>M1</translation>
    </message>
    <message>
        <source>M10</source>
        <translation>M10</translation>
    </message>
    <message>
        <source>M15</source>
        <translation>M15</translation>
    </message>
    <message>
        <source>M30</source>
        <translation>M30</translation>
    </message>
    <message>
        <source>M5</source>
        <translation>M5</translation>
    </message>
    <message>
        <source>Main tool bar</source>
        <translation>Главная панель</translation>
    </message>
    <message>
        <source>Make a screenshot</source>
        <translation>Снимок экрана</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Monthly Forecast</source>
        <translation>Прогноз на месяц</translation>
    </message>
    <message>
        <source>Moon transits through houses</source>
        <translation>Транзиты Луны по домам</translation>
    </message>
    <message>
        <source>NN</source>
        <translation>NN</translation>
    </message>
    <message>
        <source>Narrow the orbs</source>
        <translation>Сузить орбисы</translation>
    </message>
    <message>
        <source>No bars after %1: the newest are shown</source>
        <translation>Нет баров после %1: показаны самые новые</translation>
    </message>
    <message>
        <source>No bars are shown to step through</source>
        <translation>Бары не показаны: листать нечего</translation>
    </message>
    <message>
        <source>No bars before %1: the oldest are shown</source>
        <translation>Нет баров до %1: показаны самые старые</translation>
    </message>
    <message>
        <source>No bars for «</source>
        <translation>Нет баров для «</translation>
    </message>
    <message>
        <source>No bars from %1</source>
        <translation>Нет баров из %1</translation>
    </message>
    <message>
        <source>No charts selected.&#xd;
The program quits now</source>
        <translation>Не выбрано ни одной карты.&#xd;
Программа закрывается</translation>
    </message>
    <message>
        <source>No newer bars: the newest are shown</source>
        <translation>Более новых баров нет: показаны самые новые</translation>
    </message>
    <message>
        <source>No older bars: the oldest is shown</source>
        <translation>Более старых баров нет: показан самый старый</translation>
    </message>
    <message>
        <source>No page of the Preferences holds the dealer&apos;s settings. With the program closed, set them in %1: in the section [System] GCIURL (the dealer&apos;s address), in the section [Servers] GCISrvOn=1; the login and the password as GCILogin and GCIPass in the section [System] of %2.</source>
        <translation>Настроек дилера нет ни на одной странице настроек программы. Закройте программу и задайте их в %1: в разделе [System] — GCIURL (адрес дилера), в разделе [Servers] — GCISrvOn=1; логин и пароль — как GCILogin и GCIPass в разделе [System] файла %2.</translation>
    </message>
    <message>
        <source>No planets for %1 (G.Eph 1)</source>
        <translation>Нет планет для %1 (Гр.эф. 1)</translation>
    </message>
    <message>
        <source>No printer can be opened.&#xd;
Install a printer or choose another one.</source>
        <translation>Ни один принтер не открывается.&#xd;
Установите принтер или выберите другой.</translation>
    </message>
    <message>
        <source>No quote file %1</source>
        <translation>Нет файла котировок %1</translation>
    </message>
    <message>
        <source>No quotes of «%1»</source>
        <translation>Нет котировок «%1»</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Заметка</translation>
    </message>
    <message>
        <source>Number of periods</source>
        <translation>Число периодов</translation>
    </message>
    <message>
        <source>Offline Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Only web addresses (http or https) are opened:&#xd;
&quot;%1&quot;</source>
        <translation>Открываются только веб-адреса (http или https):&#xd;
«%1»</translation>
    </message>
    <message>
        <source>Orb+</source>
        <translation>Орб+</translation>
    </message>
    <message>
        <source>Orb-</source>
        <translation>Орб-</translation>
    </message>
    <message>
        <source>Planetary Index</source>
        <translation>Планетарный индекс</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Prenatal eclipse</source>
        <translation>Предродовое затмение</translation>
    </message>
    <message>
        <source>Price cannot be shown for the future date</source>
        <translation>Цену нельзя показать для будущей даты</translation>
    </message>
    <message>
        <source>Price chart</source>
        <translation>Ценовой график</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Print Graphics</source>
        <translation>Печать графики</translation>
    </message>
    <message>
        <source>Print Text</source>
        <translation>Печать текста</translation>
    </message>
    <message>
        <source>Quotes of %1</source>
        <translation>Котировки %1</translation>
    </message>
    <message>
        <source>RTF tool bar</source>
        <translation>Панель RTF</translation>
    </message>
    <message>
        <source>Recalculate all charts</source>
        <translation>Пересчитать все карты</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Сообщить о проблеме</translation>
    </message>
    <message>
        <source>Rotate Backward</source>
        <translation>Вращать назад</translation>
    </message>
    <message>
        <source>Rotate Forward</source>
        <translation>Вращать вперёд</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>S</source>
        <translation>П</translation>
    </message>
    <message>
        <source>Save chart data</source>
        <translation>Сохранить данные карты</translation>
    </message>
    <message>
        <source>Save graphics</source>
        <translation>Сохранить графику</translation>
    </message>
    <message>
        <source>Save text to file</source>
        <translation>Сохранить текст в файл</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Расх.</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Сдвиг</translation>
    </message>
    <message>
        <source>Spherical/Mercator</source>
        <translation>Глобус/Меркатор</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>С&amp;ервис</translation>
    </message>
    <message>
        <source>TFXAstroChart.LoadKesperStock() error. File %1 not found.</source>
        <translation>Файл котировок %1 не найден.</translation>
    </message>
    <message>
        <source>TZ/DST editor</source>
        <translation>Редактор поясов и летнего времени</translation>
    </message>
    <message>
        <source>Template: </source>
        <translation>Шаблон: </translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Шаблоны</translation>
    </message>
    <message>
        <source>Text saved as </source>
        <translation>Текст сохранён как </translation>
    </message>
    <message>
        <source>The MetaStock folder</source>
        <translation>Папка MetaStock</translation>
    </message>
    <message>
        <source>The chart is stored as record %1, but the work list cannot refer to a record beyond %2: open it in the Charts Manager by its name.</source>
        <translation>Карта сохранена как запись %1, но рабочий список не может ссылаться на записи после %2: откройте её в Менеджере карт по имени.</translation>
    </message>
    <message>
        <source>The chart «%1» has no record in the chart database.&#xd;
&#xd;
Store it as a record of the chart database and edit it?</source>
        <translation>У карты «%1» нет записи в базе карт.&#xd;
&#xd;
Сохранить её как запись базы карт и изменить?</translation>
    </message>
    <message>
        <source>The chart «%1» has no record in the chart database: the note typed on it is kept only with one.&#xd;
&#xd;
Store the chart as a record of the chart database, with its note?</source>
        <translation>У карты «%1» нет записи в базе карт: набранная к ней заметка сохранится только вместе с записью.&#xd;
&#xd;
Сохранить карту как запись базы карт вместе с заметкой?</translation>
    </message>
    <message>
        <source>The dealer&apos;s instruments (codes beginning with &quot;$&quot;) are downloaded with %1 under the data source &quot;Kestrion&quot;.</source>
        <translation>Инструменты дилера (коды, начинающиеся с «$») загружаются кнопкой «%1» при источнике данных «Kestrion».</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created</source>
        <translation>Папку %1 не удаётся создать</translation>
    </message>
    <message>
        <source>The folder is write-protected: notes are not kept</source>
        <translation>Папка защищена от записи: заметки не сохраняются</translation>
    </message>
    <message>
        <source>The printer cannot print</source>
        <translation>Принтер не может печатать</translation>
    </message>
    <message>
        <source>The printer cannot print:&#xd;
</source>
        <translation>Принтер не может печатать:&#xd;
</translation>
    </message>
    <message>
        <source>The program does not read MetaStock price files.</source>
        <translation>Программа не читает файлы цен MetaStock.</translation>
    </message>
    <message>
        <source>The program shows no MetaStock prices: with the data source &quot;MetaStock&quot; there is nothing to download.</source>
        <translation>Программа не показывает цены MetaStock: при источнике данных «MetaStock» загружать нечего.</translation>
    </message>
    <message>
        <source>The terminal&apos;s history is read from its folder: with the data source &quot;Metatrader 4&quot; there is nothing to download.</source>
        <translation>История терминала читается из его папки: при источнике данных «Metatrader 4» загружать нечего.</translation>
    </message>
    <message>
        <source>The text could not be saved as %1:&#xd;
%2</source>
        <translation>Текст не удалось сохранить как %1:&#xd;
%2</translation>
    </message>
    <message>
        <source>The time step does not move a return chart</source>
        <translation>Шаг времени не сдвигает карту возвращения</translation>
    </message>
    <message>
        <source>The time step does not move a transit chart</source>
        <translation>Шаг времени не сдвигает карту транзита</translation>
    </message>
    <message>
        <source>The time step does not move a wheel of three rings</source>
        <translation>Шаг времени не сдвигает карту из трёх колец</translation>
    </message>
    <message>
        <source>The time step does not move an hourly progression</source>
        <translation>Шаг времени не сдвигает часовую прогрессию</translation>
    </message>
    <message>
        <source>The time step would take the chart beyond the dates the program calculates (%1 .. %2)</source>
        <translation>Шаг времени вывел бы карту за даты, которые рассчитывает программа (%1 .. %2)</translation>
    </message>
    <message>
        <source>Their prices are not shown: the program does not read MetaStock price files.</source>
        <translation>Их цены не показываются: программа не читает файлы цен MetaStock.</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Тик</translation>
    </message>
    <message>
        <source>Tick %1 lines (G.Eph 1)</source>
        <translation>Отметьте линии %1 (Гр.эф. 1)</translation>
    </message>
    <message>
        <source>Tick planets and a chart type (G.Eph 1)</source>
        <translation>Отметьте планеты и тип карты (Гр.эф. 1)</translation>
    </message>
    <message>
        <source>Time Backward</source>
        <translation>Время назад</translation>
    </message>
    <message>
        <source>Time Forward</source>
        <translation>Время вперёд</translation>
    </message>
    <message>
        <source>Time frames</source>
        <translation>Таймфреймы</translation>
    </message>
    <message>
        <source>To download the quotes of another instrument, choose it and click &quot;%1&quot;.</source>
        <translation>Чтобы загрузить котировки другого инструмента, выберите его и нажмите «%1».</translation>
    </message>
    <message>
        <source>Trs:</source>
        <translation>Транзиты:</translation>
    </message>
    <message>
        <source>Unable to produce eclipses list.&#xd;
File %1 not found</source>
        <translation>Список затмений не составить:&#xd;
файл %1 не найден</translation>
    </message>
    <message>
        <source>Web Help</source>
        <translation>Справка в сети</translation>
    </message>
    <message>
        <source>Wedding planner</source>
        <translation>Свадебный планировщик</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Which chart to rotate</source>
        <translation>Какую карту вращать</translation>
    </message>
    <message>
        <source>Widen the orbs</source>
        <translation>Расширить орбисы</translation>
    </message>
    <message>
        <source>With the data source &quot;GCI Trading&quot; the program reads no price bars.</source>
        <translation>При источнике данных «GCI Trading» программа не читает ценовые бары.</translation>
    </message>
    <message>
        <source>With the data source &quot;GCI Trading&quot; the program reads no price bars: the dealer&apos;s instruments (codes beginning with &quot;$&quot;) are downloaded with the data source &quot;Kestrion&quot;.</source>
        <translation>При источнике данных «GCI Trading» программа не читает ценовые бары: инструменты дилера (коды, начинающиеся с «$») загружаются при источнике данных «Kestrion».</translation>
    </message>
    <message>
        <source>Work charts list does not exist or empty.&#xd;
You will be directed to Charts Manager now.</source>
        <translation>Рабочего списка карт нет или он пуст.&#xd;
Сейчас откроется Менеджер карт.</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Г</translation>
    </message>
    <message>
        <source>You are going to run the Kestrion&#xd;
automatic update. This will close a current&#xd;
program session and run the Updater.&#xd;
&#xd;
Do you want to continue?</source>
        <translation>Вы запускаете автоматическое обновление&#xd;
Kestrion. Текущий сеанс программы будет&#xd;
закрыт, и запустится программа обновления.&#xd;
&#xd;
Продолжить?</translation>
    </message>
    <message>
        <source>You are not connected to the Internet</source>
        <translation>Нет подключения к Интернету</translation>
    </message>
    <message>
        <source>You have requested the data from </source>
        <translation>Вы запросили данные с сервера </translation>
    </message>
    <message>
        <source>You will be redirected to network setting page.</source>
        <translation>Сейчас откроется страница сетевых настроек.</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>и ещё %1</translation>
    </message>
    <message>
        <source>chart</source>
        <translation>карту</translation>
    </message>
    <message>
        <source>holds %1 instruments:</source>
        <translation>содержит инструментов: %1</translation>
    </message>
    <message>
        <source>holds no instruments.</source>
        <translation>не содержит инструментов.</translation>
    </message>
    <message>
        <source>off-line</source>
        <translation>офлайн</translation>
    </message>
    <message>
        <source>the Swiss Ephemeris could not compute them</source>
        <translation>Swiss Ephemeris не смогла их рассчитать</translation>
    </message>
    <message>
        <source>the Swiss Ephemeris has no ephemeris folder</source>
        <translation>у Swiss Ephemeris нет папки эфемерид</translation>
    </message>
    <message>
        <source>the asteroid file &quot;%1&quot; is not in the ephemeris folder &quot;%2&quot;</source>
        <translation>файла астероидов «%1» нет в папке эфемерид «%2»</translation>
    </message>
    <message>
        <source>» in </source>
        <translation>» в </translation>
    </message>
</context>
<context>
    <name>TfrmServers</name>
    <message>
        <source> MB Trading </source>
        <translation> MB Trading </translation>
    </message>
    <message>
        <source> Metatrader 4  </source>
        <translation> Metatrader 4  </translation>
    </message>
    <message>
        <source> Reconnect </source>
        <translation> Переподключение </translation>
    </message>
    <message>
        <source> Visual Trader </source>
        <translation> Visual Trader </translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>Account names. Select account you run with QVM</source>
        <translation>Имена счетов. Выберите счёт, с которым работает QVM</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Попыток</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Demo server</source>
        <translation>Демо-сервер</translation>
    </message>
    <message>
        <source>Developer ID</source>
        <translation>Код разработчика</translation>
    </message>
    <message>
        <source>Get instruments</source>
        <translation>Получить инструменты</translation>
    </message>
    <message>
        <source>IP address or URL</source>
        <translation>IP-адрес или URL</translation>
    </message>
    <message>
        <source>Live server</source>
        <translation>Рабочий сервер</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Логин</translation>
    </message>
    <message>
        <source>MT4 auto-start</source>
        <translation>Автозапуск MT4</translation>
    </message>
    <message>
        <source>MT4 auto-stop</source>
        <translation>Автоостанов MT4</translation>
    </message>
    <message>
        <source>Metatrader 4 path (where &quot;terminal.exe&quot; file located)</source>
        <translation>Папка Metatrader 4 (где лежит файл «terminal.exe»)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Poll period</source>
        <translation>Период опроса</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Server data time zone</source>
        <translation>Часовой пояс данных сервера</translation>
    </message>
    <message>
        <source>Servers configuration</source>
        <translation>Настройка серверов</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Проверить связь</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Timeout, s</source>
        <translation>Тайм-аут, с</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>kept in the keyring</source>
        <translation>хранится в связке ключей</translation>
    </message>
</context>
<context>
    <name>kes::TDBForm</name>
    <message>
        <source> %1 cities found </source>
        <translation> Найдено городов: %1 </translation>
    </message>
    <message>
        <source> 1 city found </source>
        <translation> Найден 1 город </translation>
    </message>
    <message>
        <source> Add tri-wheel with one-click </source>
        <translation> Тройная карта одним щелчком </translation>
    </message>
    <message>
        <source> Charts you are working with (single- and bi-wheels)</source>
        <translation> Рабочие карты (одиночные и двойные)</translation>
    </message>
    <message>
        <source> Message from</source>
        <translation> Сообщение от</translation>
    </message>
    <message>
        <source> cannot be read</source>
        <translation> не читается</translation>
    </message>
    <message>
        <source> for </source>
        <translation>: </translation>
    </message>
    <message>
        <source> not found</source>
        <translation> не найден</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of degrees</source>
        <translation>«%1» — не число градусов</translation>
    </message>
    <message numerus="yes">
        <source>&quot;Clear chart list&quot; deletes the work list&apos;s %n chart and the files %1 and %2.</source>
        <translation>
            <numerusform>«Очистить список» удаляет %n карту рабочего списка и файлы %1 и %2.</numerusform>
            <numerusform>«Очистить список» удаляет %n карты рабочего списка и файлы %1 и %2.</numerusform>
            <numerusform>«Очистить список» удаляет %n карт рабочего списка и файлы %1 и %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;Clear chart list&quot; deletes the work list&apos;s %n charts and the files %1 and %2.</source>
        <translation>
            <numerusform>«Очистить список» удаляет %n карту рабочего списка и файлы %1 и %2.</numerusform>
            <numerusform>«Очистить список» удаляет %n карты рабочего списка и файлы %1 и %2.</numerusform>
            <numerusform>«Очистить список» удаляет %n карт рабочего списка и файлы %1 и %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 came twice in %2: the clocks were put back there.&#xd;
First it was %3 (%4 UT), then %5 (%6 UT).&#xd;
&#xd;
Is the first meant? No takes the second.</source>
        <translation>%1 в месте «%2» наступало дважды: там переводили часы назад.&#xd;
Сначала по %3 (%4 UT), затем по %5 (%6 UT).&#xd;
&#xd;
Имеется в виду первое? «Нет» берёт второе.</translation>
    </message>
    <message>
        <source>%1 came twice there: the second reading (%2 UT) is taken; the Charts Manager asks which is meant</source>
        <translation>%1 наступало там дважды: взято второе (%2 UT); Менеджер карт спросит, какое имеется в виду</translation>
    </message>
    <message>
        <source>%1 did not exist in %2: the clocks were put forward by %3 there.&#xd;
The moment is taken as %4 (%5 UT).</source>
        <translation>%1 в месте «%2» не было: там переводили часы вперёд на %3.&#xd;
Взят момент %4 (%5 UT).</translation>
    </message>
    <message>
        <source>%1 did not exist there: the clocks were put forward; taken as %2</source>
        <translation>%1 там не было: часы переводили вперёд; взято %2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number of hours.&#xd;
The zone shown before is kept.</source>
        <translation>%1: «%2» — не число часов.&#xd;
Остаётся прежний пояс.</translation>
    </message>
    <message>
        <source>(outer to inner)</source>
        <translation>(от внешней к внутренней)</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>2. Add current entry to work list</source>
        <translation>2. Добавить текущую запись в рабочий список</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>A bi-wheel cannot be made of&#xd;
%1&#xd;
because it is a multiwheel or one of its charts already</source>
        <translation>Двойную карту нельзя составить из&#xd;
%1:&#xd;
это многокольцевая карта или уже одно из её колец</translation>
    </message>
    <message>
        <source>A chart needs a name.&#xd;
The stored name is kept.</source>
        <translation>У карты должно быть имя.&#xd;
Сохранённое имя оставлено.</translation>
    </message>
    <message>
        <source>A latitude lies within 90 degrees north or south</source>
        <translation>Широта лежит в пределах 90 градусов к северу или югу</translation>
    </message>
    <message>
        <source>A longitude lies within 180 degrees east or west</source>
        <translation>Долгота лежит в пределах 180 градусов к востоку или западу</translation>
    </message>
    <message>
        <source>Add </source>
        <translation>Добавить </translation>
    </message>
    <message>
        <source>Add  TRS+PGS+NAT  tri-wheel</source>
        <translation>Добавить тройную карту ТРН+ПРГ+НАТ</translation>
    </message>
    <message>
        <source>Add new data entry</source>
        <translation>Новая запись</translation>
    </message>
    <message numerus="yes">
        <source>Another chart database clears the work list: its %n chart and the files %1 and %2 are deleted.</source>
        <translation>
            <numerusform>Другая база карт очищает рабочий список: удаляются его %n карта и файлы %1 и %2.</numerusform>
            <numerusform>Другая база карт очищает рабочий список: удаляются его %n карты и файлы %1 и %2.</numerusform>
            <numerusform>Другая база карт очищает рабочий список: удаляются его %n карт и файлы %1 и %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another chart database clears the work list: its %n charts and the files %1 and %2 are deleted.</source>
        <translation>
            <numerusform>Другая база карт очищает рабочий список: удаляются его %n карта и файлы %1 и %2.</numerusform>
            <numerusform>Другая база карт очищает рабочий список: удаляются его %n карты и файлы %1 и %2.</numerusform>
            <numerusform>Другая база карт очищает рабочий список: удаляются его %n карт и файлы %1 и %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Another chart database...</source>
        <translation>Другая база карт...</translation>
    </message>
    <message>
        <source>Before the zone&apos;s first standard time the place kept its own local mean time: the zone of its longitude, with no DST.</source>
        <translation>До введения поясного времени место жило по своему местному среднему времени: пояс по его долготе, без летнего времени.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot connect to the Master Table</source>
        <translation>Нет связи с главной таблицей</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Chart database</source>
        <translation>База карт</translation>
    </message>
    <message>
        <source>Chart type</source>
        <translation>Тип карты</translation>
    </message>
    <message>
        <source>Charts Manager</source>
        <translation>Менеджер карт</translation>
    </message>
    <message>
        <source>Cities</source>
        <translation>Города</translation>
    </message>
    <message>
        <source>Cities list limit</source>
        <translation>Предел списка</translation>
    </message>
    <message>
        <source>City not found</source>
        <translation>Город не найден</translation>
    </message>
    <message>
        <source>City not listed</source>
        <translation>Города нет в списке</translation>
    </message>
    <message>
        <source>Clear chart list</source>
        <translation>Очистить список</translation>
    </message>
    <message>
        <source>Clear the work list?</source>
        <translation>Очистить рабочий список?</translation>
    </message>
    <message>
        <source>Copy record</source>
        <translation>Копировать запись</translation>
    </message>
    <message>
        <source>DB Tools</source>
        <translation>Сервис базы</translation>
    </message>
    <message>
        <source>DST</source>
        <translation>Летнее время</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Dear </source>
        <translation>Здравствуйте, </translation>
    </message>
    <message>
        <source>Delete chart</source>
        <translation>Удалить карту</translation>
    </message>
    <message>
        <source>Delete record «%1»?</source>
        <translation>Удалить запись «%1»?</translation>
    </message>
    <message>
        <source>Do you really want to remove&#xd;
ALL the charts from database!?</source>
        <translation>Вы действительно хотите удалить&#xd;
ВСЕ карты из базы?!</translation>
    </message>
    <message>
        <source>Do you want to add &#xd;
%1&#xd;
%2&#xd;
as a new entry?</source>
        <translation>Добавить&#xd;
%1&#xd;
%2&#xd;
как новую запись?</translation>
    </message>
    <message>
        <source>Do you want to add a bi-wheel chart for:&#xd;
&#xd;
%1&#xd;
            and&#xd;
%2</source>
        <translation>Добавить двойную карту для:&#xd;
&#xd;
%1&#xd;
            и&#xd;
%2</translation>
    </message>
    <message>
        <source>East</source>
        <translation>Восток</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Freeze location</source>
        <translation>Закрепить место</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Взять</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>House system</source>
        <translation>Система домов</translation>
    </message>
    <message>
        <source>Incorrect DB path or name</source>
        <translation>Неверный путь или имя базы</translation>
    </message>
    <message>
        <source>Keep the name «%1» with them?</source>
        <translation>Оставить с ними название «%1»?</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Широта</translation>
    </message>
    <message>
        <source>Latitude: degrees</source>
        <translation>Широта: градусы</translation>
    </message>
    <message>
        <source>Latitude: minutes</source>
        <translation>Широта: минуты</translation>
    </message>
    <message>
        <source>Latitude: seconds</source>
        <translation>Широта: секунды</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Долгота</translation>
    </message>
    <message>
        <source>Longitude: degrees</source>
        <translation>Долгота: градусы</translation>
    </message>
    <message>
        <source>Longitude: minutes</source>
        <translation>Долгота: минуты</translation>
    </message>
    <message>
        <source>Longitude: seconds</source>
        <translation>Долгота: секунды</translation>
    </message>
    <message>
        <source>Lunations list</source>
        <translation>Список лунаций</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>No chart name begins with «%1»</source>
        <translation>Нет карты, имя которой начинается с «%1»</translation>
    </message>
    <message>
        <source>No puts «%1» back.</source>
        <translation>«Нет» возвращает «%1».</translation>
    </message>
    <message>
        <source>North</source>
        <translation>Север</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Заметки</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Сейчас</translation>
    </message>
    <message>
        <source>Number of return periods</source>
        <translation>Число периодов возвращения</translation>
    </message>
    <message>
        <source>Old style</source>
        <translation>Старый стиль</translation>
    </message>
    <message>
        <source>Only web addresses (http or https) are opened:&#xd;
&quot;%1&quot;</source>
        <translation>Открываются только веб-адреса (http или https):&#xd;
«%1»</translation>
    </message>
    <message>
        <source>Open «%1» and clear the work list?</source>
        <translation>Открыть «%1» и очистить рабочий список?</translation>
    </message>
    <message>
        <source>Personal data</source>
        <translation>Личные данные</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Записать</translation>
    </message>
    <message>
        <source>Progressed MC calculation method</source>
        <translation>Метод прогрессии MC</translation>
    </message>
    <message>
        <source>Progression date or return start date</source>
        <translation>Дата прогрессии или начала возвращений</translation>
    </message>
    <message>
        <source>Progression/Direction date</source>
        <translation>Дата прогрессии/дирекции</translation>
    </message>
    <message>
        <source>Progression/Direction type</source>
        <translation>Тип прогрессии/дирекции</translation>
    </message>
    <message>
        <source>Record %1 of %2</source>
        <translation>Запись %1 из %2</translation>
    </message>
    <message>
        <source>Return planet</source>
        <translation>Планета возвращения</translation>
    </message>
    <message>
        <source>Send E-mail</source>
        <translation>Отправить письмо</translation>
    </message>
    <message>
        <source>Set progression date to current</source>
        <translation>Текущая дата</translation>
    </message>
    <message>
        <source>Set time to LMT</source>
        <translation>Местное ср. время</translation>
    </message>
    <message>
        <source>Some city</source>
        <translation>Какой-то город</translation>
    </message>
    <message>
        <source>Sorted</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <source>South</source>
        <translation>Юг</translation>
    </message>
    <message>
        <source>Sun, Moon and Asc position</source>
        <translation>Положения Солнца, Луны и Асц</translation>
    </message>
    <message>
        <source>The chart database %1 is of an older layout without the fields %2, and they could not be added:&#xd;
%3&#xd;
&#xd;
Its records are read as they are; the fields it lacks show empty and cannot be changed.</source>
        <translation>База карт %1 старого формата, без полей %2, и добавить их не удалось:&#xd;
%3&#xd;
&#xd;
Её записи читаются как есть; недостающие поля пусты и не изменяются.</translation>
    </message>
    <message>
        <source>The chart database %1 is write-protected: records can be viewed, not changed.</source>
        <translation>База карт %1 защищена от записи: записи можно смотреть, но не изменять.</translation>
    </message>
    <message>
        <source>The chart database %1 was of an older layout: the fields %2 were added.&#xd;
A copy of the file as it was is kept as %3.</source>
        <translation>База карт %1 была старого формата: добавлены поля %2.&#xd;
Копия файла в прежнем виде сохранена как %3.</translation>
    </message>
    <message>
        <source>The clocks were put back over this time: it came twice, first at %1, then at %2. Entering the time again asks which is meant.</source>
        <translation>Через это время часы переводили назад: оно наступало дважды, сначала по %1, затем по %2. При повторном вводе времени будет вопрос, какое имеется в виду.</translation>
    </message>
    <message>
        <source>The latitude, longitude and time zone stay those of «%1».</source>
        <translation>Широта, долгота и часовой пояс остаются от «%1».</translation>
    </message>
    <message>
        <source>The lunation &quot;%1&quot; has no Julian day</source>
        <translation>У лунации «%1» нет юлианского дня</translation>
    </message>
    <message>
        <source>The place has no zone history: the zone and DST are as entered. Taking the place from the cities list looks them up.</source>
        <translation>У места нет истории часового пояса: пояс и летнее время — как введены. Если взять место из списка городов, они будут найдены.</translation>
    </message>
    <message>
        <source>The table cannot be sorted on this field</source>
        <translation>По этому полю таблицу нельзя сортировать</translation>
    </message>
    <message>
        <source>The zone and DST are looked up in the place&apos;s zone history whenever the date, the time or the place changes.</source>
        <translation>Пояс и летнее время находятся по истории пояса места при каждом изменении даты, времени или места.</translation>
    </message>
    <message>
        <source>The zone and DST were set by hand: they stay until a place is taken. For this moment the place&apos;s zone history gives %1: zone %2 with DST &quot;%3&quot;.</source>
        <translation>Пояс и летнее время заданы вручную: они остаются, пока не будет взято место. Для этого момента история пояса места даёт %1: пояс %2, летнее время «%3».</translation>
    </message>
    <message>
        <source>The zone history cannot be read: the zone and DST are as entered.</source>
        <translation>Историю часового пояса не удаётся прочесть: пояс и летнее время — как введены.</translation>
    </message>
    <message>
        <source>The zone history ends with %1: the zone&apos;s rules of %2, a year of the same calendar, are taken.</source>
        <translation>История поясов кончается %1 годом: взяты правила пояса %2 года с тем же календарём.</translation>
    </message>
    <message>
        <source>This field holds at most %1 characters: the rest was not taken</source>
        <translation>Поле вмещает не более %1 символов: остальное не принято</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Часовой пояс</translation>
    </message>
    <message>
        <source>Time zone and DST information are available for&#xd;
%1&#xd;
Do you want to apply those to the current chart?&#xd;
</source>
        <translation>Для&#xd;
%1&#xd;
есть сведения о часовом поясе и летнем времени.&#xd;
Применить их к текущей карте?&#xd;
</translation>
    </message>
    <message>
        <source>UT</source>
        <translation>UT</translation>
    </message>
    <message>
        <source>Universal time</source>
        <translation>Всемирное время</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Сайт</translation>
    </message>
    <message>
        <source>West</source>
        <translation>Запад</translation>
    </message>
    <message>
        <source>You did not select any charts.&#xd;
Do you want to quit the program?</source>
        <translation>Вы не выбрали ни одной карты.&#xd;
Выйти из программы?</translation>
    </message>
    <message>
        <source>Zap</source>
        <translation>Очистить базу</translation>
    </message>
    <message>
        <source>new chart </source>
        <translation>новая карта </translation>
    </message>
    <message>
        <source>zone as entered</source>
        <translation>пояс как введён</translation>
    </message>
    <message>
        <source>zone looked up</source>
        <translation>пояс найден</translation>
    </message>
    <message>
        <source>zone set by hand</source>
        <translation>пояс задан вручную</translation>
    </message>
    <message>
        <source>zone: local mean time</source>
        <translation>пояс: местное ср. время</translation>
    </message>
    <message>
        <source>zone: the first of two readings</source>
        <translation>пояс: первое из двух</translation>
    </message>
    <message>
        <source>zone: the rules of %1</source>
        <translation>пояс: правила %1 года</translation>
    </message>
    <message>
        <source>zone: the second of two readings</source>
        <translation>пояс: второе из двух</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
    <message>
        <source>«%1» is not in the places database.</source>
        <translation>«%1» нет в базе мест.</translation>
    </message>
    <message>
        <source>«%1» was typed, not taken from the cities list with &quot;Get&quot;.</source>
        <translation>«%1» набрано вручную, а не взято из списка городов кнопкой «Взять».</translation>
    </message>
</context>
<context>
    <name>kes::TvoDateEdit</name>
    <message>
        <source>&#xd;
The date shown before is kept.</source>
        <translation>&#xd;
Прежняя дата оставлена.</translation>
    </message>
    <message>
        <source>%1 is not a date and time that exists.</source>
        <translation>%1 — несуществующие дата и время.</translation>
    </message>
    <message>
        <source>%1 lies beyond the dates the field takes, %2 to %3.</source>
        <translation>%1 лежит за пределами дат, которые принимает поле: с %2 по %3.</translation>
    </message>
</context>
</TS>
