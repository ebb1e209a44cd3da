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
</TS>
