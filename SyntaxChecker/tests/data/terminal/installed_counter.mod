MODULE counter(SYSMODULE)
  VAR num installedcount:=0;
  PROC countup()
    installedcount:=installedcount+1;
  ENDPROC
ENDMODULE
