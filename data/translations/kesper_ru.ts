<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>TDM</name>
    <message>
        <source>File not found</source>
        <translation>Файл не найден</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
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
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Ch&amp;arts</source>
        <translation>&amp;Карты</translation>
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
        <source>Recalculate all charts</source>
        <translation>Пересчитать все карты</translation>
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
        <source>Moon transits through houses</source>
        <translation>Транзиты Луны по домам</translation>
    </message>
    <message>
        <source>Wedding planner</source>
        <translation>Свадебный планировщик</translation>
    </message>
    <message>
        <source>Fertility Calendar</source>
        <translation>Календарь фертильности</translation>
    </message>
    <message>
        <source>Astro phenomena calendar</source>
        <translation>Календарь астрологических явлений</translation>
    </message>
    <message>
        <source>* Reports</source>
        <translation>* Отчёты</translation>
    </message>
    <message>
        <source>Monthly Forecast</source>
        <translation>Прогноз на месяц</translation>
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
        <source>*F.Ephem</source>
        <translation>*Фин. эфемериды</translation>
    </message>
    <message>
        <source>*Ec&amp;lipse</source>
        <translation>*&amp;Затмения</translation>
    </message>
    <message>
        <source>Spherical/Mercator</source>
        <translation>Глобус/Меркатор</translation>
    </message>
    <message>
        <source>Clear eclipse map</source>
        <translation>Очистить карту затмений</translation>
    </message>
    <message>
        <source>*Trade</source>
        <translation>*Торговля</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>С&amp;ервис</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Шаблоны</translation>
    </message>
    <message>
        <source>Color selector</source>
        <translation>Выбор цветов</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Калькулятор</translation>
    </message>
    <message>
        <source>TZ/DST editor</source>
        <translation>Редактор поясов и летнего времени</translation>
    </message>
    <message>
        <source>Financial instruments list</source>
        <translation>Список финансовых инструментов</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Серверы</translation>
    </message>
    <message>
        <source>Analyzer</source>
        <translation>Анализатор</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Итальянский</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Французский</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Немецкий</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Web Help</source>
        <translation>Справка в сети</translation>
    </message>
    <message>
        <source>Offline Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Сообщить о проблеме</translation>
    </message>
    <message>
        <source>Make a screenshot</source>
        <translation>Снимок экрана</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Main tool bar</source>
        <translation>Главная панель</translation>
    </message>
    <message>
        <source>Add new chart</source>
        <translation>Добавить новую карту</translation>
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
        <source>Print</source>
        <translation>Печать</translation>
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
        <source>Color Palette</source>
        <translation>Цветовая палитра</translation>
    </message>
    <message>
        <source>Chart style</source>
        <translation>Стиль карты</translation>
    </message>
    <message>
        <source>Save chart data</source>
        <translation>Сохранить данные карты</translation>
    </message>
    <message>
        <source>Which chart to rotate</source>
        <translation>Какую карту вращать</translation>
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
        <source>All</source>
        <translation>Все</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Сход.</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Расх.</translation>
    </message>
    <message>
        <source>All / applying / separating aspects</source>
        <translation>Все / сходящиеся / расходящиеся аспекты</translation>
    </message>
    <message>
        <source>Ecl</source>
        <translation>Затм.</translation>
    </message>
    <message>
        <source>Prenatal eclipse</source>
        <translation>Предродовое затмение</translation>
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
        <source>Widen the orbs</source>
        <translation>Расширить орбисы</translation>
    </message>
    <message>
        <source>Narrow the orbs</source>
        <translation>Сузить орбисы</translation>
    </message>
    <message>
        <source>Horizontal zoom</source>
        <translation>Горизонтальный масштаб</translation>
    </message>
    <message>
        <source>Bradley</source>
        <translation>Брэдли</translation>
    </message>
    <message>
        <source>Planetary Index</source>
        <translation>Планетарный индекс</translation>
    </message>
    <message>
        <source>Erase markers</source>
        <translation>Стереть метки</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Соединить</translation>
    </message>
    <message>
        <source>Download/Refresh financial data</source>
        <translation>Загрузить или обновить финансовые данные</translation>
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
        <source>Financial instrument</source>
        <translation>Финансовый инструмент</translation>
    </message>
    <message>
        <source>GE date shift&#xd;
Click twice to reset</source>
        <translation>Сдвиг даты графической эфемериды&#xd;
Двойной щелчок возвращает его</translation>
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
        <source>Rotate Backward</source>
        <translation>Вращать назад</translation>
    </message>
    <message>
        <source>Rotate Forward</source>
        <translation>Вращать вперёд</translation>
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
        <source>chart</source>
        <translation>карту</translation>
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
        <source>Bold</source>
        <translation>Жирный</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Курсив</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>По левому краю</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>По правому краю</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Шрифт</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Time frames</source>
        <translation>Таймфреймы</translation>
    </message>
    <message>
        <source>Price chart</source>
        <translation>Ценовой график</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Сдвиг</translation>
    </message>
    <message>
        <source>Chart shift</source>
        <translation>Сдвиг графика</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Прокрутка</translation>
    </message>
    <message>
        <source>Auto scroll</source>
        <translation>Автопрокрутка</translation>
    </message>
    <message>
        <source>Candles</source>
        <translation>Свечи</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>Бары</translation>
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
        <source>Start</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>off-line</source>
        <translation>офлайн</translation>
    </message>
    <message>
        <source>Bid</source>
        <translation>Бид</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Аск</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Тик</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>День</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Неделя</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Месяц</translation>
    </message>
    <message>
        <source>Aspects</source>
        <translation>Аспекты</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Заметка</translation>
    </message>
    <message>
        <source>Cannot load bars from</source>
        <translation>Не удаётся загрузить бары из</translation>
    </message>
    <message>
        <source>The printer cannot print</source>
        <translation>Принтер не может печатать</translation>
    </message>
    <message>
        <source>No bars for «</source>
        <translation>Нет баров для «</translation>
    </message>
    <message>
        <source>» in </source>
        <translation>» в </translation>
    </message>
    <message>
        <source>&#xd;
Place the data file to there or click &quot;Connect&quot; to download it.</source>
        <translation>&#xd;
Поместите туда файл данных или нажмите «Соединить», чтобы загрузить его.</translation>
    </message>
    <message>
        <source>Kesper price chart: for study, not trading advice</source>
        <translation>Ценовой график Kesper: для изучения, не торговая рекомендация</translation>
    </message>
    <message>
        <source>Instruments list is empty</source>
        <translation>Список инструментов пуст</translation>
    </message>
    <message>
        <source>Price cannot be shown for the future date</source>
        <translation>Цену нельзя показать для будущей даты</translation>
    </message>
    <message>
        <source>Downloading </source>
        <translation>Загрузка </translation>
    </message>
    <message>
        <source> downloaded</source>
        <translation> загружен</translation>
    </message>
    <message>
        <source> download error</source>
        <translation> ошибка загрузки</translation>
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
        <source>&#xd;
server but it was not configured yet.&#xd;
&#xd;
You will be redirected to network setting page.</source>
        <translation>,&#xd;
но он ещё не настроен.&#xd;
&#xd;
Сейчас откроется страница сетевых настроек.</translation>
    </message>
    <message>
        <source>Text saved as </source>
        <translation>Текст сохранён как </translation>
    </message>
    <message>
        <source>Template: </source>
        <translation>Шаблон: </translation>
    </message>
</context>
<context>
    <name>TCalcForm</name>
    <message>
        <source>Astrological Calculator</source>
        <translation>Астрологический калькулятор</translation>
    </message>
    <message>
        <source> Date &lt;-&gt; Julian Day</source>
        <translation> Дата &lt;-&gt; юлианский день</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Сейчас</translation>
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
        <source>UNIX date and time</source>
        <translation>Дата и время UNIX</translation>
    </message>
    <message>
        <source> Start Date </source>
        <translation> Начальная дата </translation>
    </message>
    <message>
        <source> Degrees &lt;-&gt; hours, minutes, seconds </source>
        <translation> Градусы &lt;-&gt; часы, минуты, секунды </translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Градусы</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Минуты</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Секунды</translation>
    </message>
    <message>
        <source>Deg  Min  Sec</source>
        <translation>Град  Мин  Сек</translation>
    </message>
    <message>
        <source>Dec.hours</source>
        <translation>Дес. часы</translation>
    </message>
    <message>
        <source>Dec.degrees</source>
        <translation>Дес. градусы</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>Формула</translation>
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
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Dot &quot;.&quot; must be a decimal separator</source>
        <translation>Десятичным разделителем должна быть точка &quot;.&quot;</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>TLocForm</name>
    <message>
        <source>Locations Editor</source>
        <translation>Редактор населённых пунктов</translation>
    </message>
    <message>
        <source>Locations Editor. Current language: </source>
        <translation>Редактор населённых пунктов. Текущий язык: </translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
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
        <source>Prior</source>
        <translation>Предыдущая</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Следующая</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Последняя</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>with</source>
        <translation>на</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Запись %1</translation>
    </message>
    <message>
        <source>%1 names copied</source>
        <translation>Скопировано названий: %1</translation>
    </message>
    <message>
        <source>%1 names replaced</source>
        <translation>Заменено названий: %1</translation>
    </message>
    <message>
        <source>These names were left unchanged: the new name does not fit its field.</source>
        <translation>Эти названия не изменены: новое название не помещается в поле.</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Версия </translation>
    </message>
    <message>
        <source>Language: </source>
        <translation>Язык: </translation>
    </message>
</context>
<context>
    <name>TfrmInstSel</name>
    <message>
        <source>Instruments Selector</source>
        <translation>Выбор инструментов</translation>
    </message>
    <message>
        <source> available</source>
        <translation> доступно</translation>
    </message>
    <message>
        <source> selected</source>
        <translation> выбрано</translation>
    </message>
    <message>
        <source>Add to my list</source>
        <translation>Добавить в мой список</translation>
    </message>
    <message>
        <source>Remove from my list</source>
        <translation>Убрать из моего списка</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Добавить новый</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Ticker (unique ID)</source>
        <translation>Тикер (уникальный код)</translation>
    </message>
    <message>
        <source>Click double arrow to add new instrument</source>
        <translation>Щёлкните двойную стрелку, чтобы добавить новый инструмент</translation>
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
        <source>Your list holds %1 instruments, as many as the price chart takes</source>
        <translation>В вашем списке %1 инструментов: столько, сколько вмещает ценовой график</translation>
    </message>
    <message>
        <source>Both name and ticker fields must be filled</source>
        <translation>Нужно заполнить и название, и тикер</translation>
    </message>
    <message>
        <source>Do you want permanently delete</source>
        <translation>Вы хотите навсегда удалить</translation>
    </message>
    <message>
        <source>from the instruments list?</source>
        <translation>из списка инструментов?</translation>
    </message>
</context>
</TS>
