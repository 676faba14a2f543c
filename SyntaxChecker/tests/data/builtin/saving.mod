MODULE Saving
  VAR num x := 3;
  VAR num failed;

  PROC main()
    savemodule "Saving", "FOLDER/saved.mod";
    savemodule "Nothing", "FOLDER/none.mod";
    savetask "FOLDER/task.prg";
  ERROR
    failed := ERRNO;
    TRYNEXT;
  ENDPROC
ENDMODULE
