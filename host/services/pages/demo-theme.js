// Dark demo pages in the host's dark theme ("2016black"), light otherwise
// and outside the host. Needs /pagekit/tellbox.js before it; runs in the
// head, so the page is drawn in its theme from the start.
if (typeof tellbox !== 'undefined' && tellbox.isDarkTheme())
    document.documentElement.className = 'dark';
